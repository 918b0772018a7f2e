// What the phone's three lists hold, and in which order.
#pragma once

#include "girls/photos/Gallery.h"

namespace velmora {

/// One option of the gallery's filter.
struct PhotoFilter {
  enum class Kind { All, Favourite, Animated, Crosspromo, Comics, Girl };

  bool Passes(const PhotoStaticData& photo) const;

  Kind Shows = Kind::All;
  std::string NameKey;
  int GirlId = 0;
};

/// The four fixed options, the comics once there is one, and by id the girls who have sent a photo.
std::vector<PhotoFilter> ListPhotoFilters(const StaticData& data);

struct MessageEntry {
  std::shared_ptr<MessageStaticData> Message;
  bool IsLocked = false;
};

/// The received messages, the newest first. For each photo that the gallery has no room for, one of the
/// newest is locked; small talk does not count towards that.
std::vector<MessageEntry> ListMessages(const Records<MessageStaticData>& messages, int photoCount,
                                       int capacity);

/// A long text is cut at the end of a word, soon after its fiftieth character.
std::string MessagePreview(const std::string& text);

/// Those who can be met first, then the tired, the absent and the unknown.
Records<GirlStaticData> ListContacts(Records<GirlStaticData> girls);

}  // namespace velmora
