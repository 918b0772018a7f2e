/*
 * Decides which received photos have a place in the gallery, and looks up the events and messages
 * tied to a photo. Listing and counting share `TakesPlace`, so that locks and the number of places
 * needed agree.
 */
#include "girls/photos/Gallery.h"

#include <algorithm>

namespace velmora {
namespace {

bool TakesPlace(const PhotoStaticData& photo) { return photo.IsOpen && photo.Type != PhotoType::Crosspromo; }

}  // namespace

std::vector<GalleryEntry> ListGallery(const Records<PhotoStaticData>& photos, int capacity) {
  std::vector<GalleryEntry> entries;
  for (const auto& photo : photos) {
    if (photo->IsOpen) entries.push_back({.Photo = photo});
  }
  // Stable, so photos with an equal `GettingOrder` do not change places between refreshes.
  std::ranges::stable_sort(entries, {}, [](const GalleryEntry& entry) { return entry.Photo->GettingOrder; });

  int position = 0;
  for (GalleryEntry& entry : entries) {
    // `position` is the number of places taken by older photos. With a capacity of 2 and a photo,
    // a cross-promotion, a photo and a photo, it reads 0, 1, 1, 2, so only the last is locked.
    entry.IsLocked = position >= capacity;
    if (TakesPlace(*entry.Photo)) ++position;
  }
  return entries;
}

int CountGalleryPhotos(const Records<PhotoStaticData>& photos) {
  return static_cast<int>(
      std::ranges::count_if(photos, [](const auto& photo) { return TakesPlace(*photo); }));
}

bool IsPhotoVeiled(const StaticData& data, int photoId) {
  for (const auto& [id, event] : data.BorrowGirlEvent) {
    // An event that is not in progress veils nothing, even if it lists the photo.
    if (event->Status == SpecialEventStatus::InProgress && std::ranges::count(event->Photos, photoId) > 0) {
      return true;
    }
  }
  return false;
}

std::shared_ptr<MessageStaticData> MessageOfPhoto(const StaticData& data, int photoId) {
  const auto found = std::ranges::find_if(data.Messages, [photoId](const auto& message) {
    // The type is checked too, so a message of another type is passed over whatever its `PhotoId`
    // holds.
    return message->Type == MessageType::GirlPhoto && message->PhotoId == photoId;
  });
  return found == data.Messages.end() ? nullptr : *found;
}

}  // namespace velmora
