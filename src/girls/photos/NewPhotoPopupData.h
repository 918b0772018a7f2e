#pragma once

#include "core/data/Records.h"
#include "engine/base/Callback.h"

namespace velmora {

struct GirlOutfitInfo;
struct GirlStaticData;
struct PhotoStaticData;

/// The viewer's weight among the popups.
constexpr int PHOTO_VIEWER_WEIGHT = 5;

enum class NewPhotoType { Outfit = 0, Photo = 1 };

/// The argument, by value, of the new-photo popup and of the photo viewer.
struct NewPhotoPopupData {
  NewPhotoType type{};
  /// Who announces it, and who wears the outfit.
  std::shared_ptr<GirlStaticData> girl;
  std::shared_ptr<PhotoStaticData> photoData;
  /// The pages that the viewer may swipe through; empty for one photo alone.
  Records<PhotoStaticData> photosData;
  /// The gallery's capacity less the unlocked photos of `photosData`. Cross-promotion pictures take no place,
  /// so it may be negative.
  int notShowedPhotoCount = 0;
  /// Whether `photosData` holds photos beyond the gallery's capacity.
  bool isLockedExist = false;
  std::shared_ptr<GirlOutfitInfo> outfitData;
  /// What the viewer does when a swipe hits the first locked page.
  Callback<> buySlotsAction;
};

}  // namespace velmora
