/*
 * Pure list rules for the phone: each function takes records and returns a new list or text,
 * leaving the shared data untouched. The window calls them again on refresh, except for the
 * filters, which it asks for once and then addresses by position.
 */
#include "girls/phone/PhoneRules.h"

#include <algorithm>
#include <array>

#include "engine/base/Utf8.h"

namespace velmora {
namespace {

// Counted in characters, not in bytes.
constexpr size_t PREVIEW_LENGTH = 50;

// The position in this array is the sort key of `ListContacts`, so reordering the entries reorders
// the girls.
constexpr std::array CONTACT_ORDER = {GirlState::Avaliable, GirlState::Tired, GirlState::NotAvaliable,
                                      GirlState::Locked};

}  // namespace

// Judges the photo's kind alone. Whether the photo has been received is left to the callers, which
// check `IsOpen` or pass photos from `ListGallery`.
bool PhotoFilter::Passes(const PhotoStaticData& photo) const {
  switch (Shows) {
    case Kind::All: return true;
    case Kind::Favourite: return photo.IsFavorite;
    case Kind::Animated: return photo.Type == PhotoType::AnimatedPhoto;
    case Kind::Crosspromo: return photo.Type == PhotoType::Crosspromo;
    case Kind::Comics: return photo.Type == PhotoType::Comics;
    // The closing underscore keeps girl 1 from owning the photos of girl 12.
    case Kind::Girl:
      return photo.IconPhotoResId.find("girl_" + std::to_string(GirlId) + "_") != std::string::npos;
  }
  return false;
}

std::vector<PhotoFilter> ListPhotoFilters(const StaticData& data) {
  using Kind = PhotoFilter::Kind;
  std::vector<PhotoFilter> filters = {{Kind::All, "phone_all_photos"},
                                      {Kind::Favourite, "phone_favorited"},
                                      {Kind::Animated, "phone_animated"},
                                      {Kind::Crosspromo, "new_games"}};
  // A filter is offered only if at least one received photo would pass it, so these options never
  // lead to an empty list when they are built.
  const auto addUnlessEmpty = [&](const PhotoFilter& filter) {
    const auto isListed = [&](const auto& photo) { return photo->IsOpen && filter.Passes(*photo); };
    if (std::ranges::any_of(data.Photos, isListed)) filters.push_back(filter);
  };

  addUnlessEmpty({Kind::Comics, "de_comics"});
  // A copy, because sorting must not disturb the order of the shared records.
  Records<GirlStaticData> girls = data.Girls;
  std::ranges::sort(girls, {}, &GirlStaticData::Id);
  for (const auto& girl : girls) addUnlessEmpty({Kind::Girl, girl->Name, girl->Id});
  return filters;
}

std::vector<MessageEntry> ListMessages(const Records<MessageStaticData>& messages, int photoCount,
                                       int capacity) {
  std::vector<MessageEntry> entries;
  for (const auto& message : messages) {
    if (message->IsOpen) entries.push_back({.Message = message});
  }
  // Stable, so messages with an equal `GettingOrder` keep the order of the records.
  std::ranges::stable_sort(entries, std::greater{},
                           [](const MessageEntry& entry) { return entry.Message->GettingOrder; });

  // The count falls by one with each message that is not small talk, going from the newest to the
  // oldest. With 12 photos and room for 10, the first two such messages see 12 and 11 and are
  // locked; the third sees 10 and is open.
  for (MessageEntry& entry : entries) {
    const bool isSmallTalk = entry.Message->Type == MessageType::GirlIdle;
    entry.IsLocked = isSmallTalk || photoCount > capacity;
    if (!isSmallTalk) --photoCount;
  }
  return entries;
}

std::string MessagePreview(const std::string& text) {
  const std::u32string characters = utf8::Decode(text);
  if (characters.size() <= PREVIEW_LENGTH) return text;
  // The search starts at index 50, so a word that runs across the limit is kept whole. With the
  // next space at index 53, the first 53 characters stay and the dots follow.
  const size_t end = std::min(characters.find(U' ', PREVIEW_LENGTH), characters.size() - 1);
  return utf8::Encode(characters.substr(0, end)) + "...";
}

Records<GirlStaticData> ListContacts(Records<GirlStaticData> girls) {
  // The key is an iterator into `CONTACT_ORDER`, so an earlier entry sorts first and a state that
  // is not listed there would come last.
  std::ranges::stable_sort(girls, {},
                           [](const auto& girl) { return std::ranges::find(CONTACT_ORDER, girl->State); });
  return girls;
}

}  // namespace velmora
