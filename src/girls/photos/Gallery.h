// The rules of the photo gallery.
#pragma once

#include "core/data/StaticData.h"

namespace velmora {

/// What a girl says in place of a veiled photo's message.
inline constexpr char VEILED_PHOTO_TEXT_KEY[] = "borrow_girl_event_lock_photo_text";

struct GalleryEntry {
  std::shared_ptr<PhotoStaticData> Photo;
  /// It came when the gallery was full, and stays hidden until the gallery grows.
  bool IsLocked = false;
};

/// The received photos, the oldest first. A cross-promotion's picture takes no place: it shares that of the
/// next photo.
std::vector<GalleryEntry> ListGallery(const Records<PhotoStaticData>& photos, int capacity);

/// How many places the received photos need.
int CountGalleryPhotos(const Records<PhotoStaticData>& photos);

/// Whether a running borrow-girl event keeps this photo blurred.
bool IsPhotoVeiled(const StaticData& data, int photoId);

/// The message that comes with a photo, or null.
std::shared_ptr<MessageStaticData> MessageOfPhoto(const StaticData& data, int photoId);

}  // namespace velmora
