#pragma once

#include <optional>

#include "girls/photos/NewPhotoPopupData.h"

namespace velmora {

/// Announces a photo or an outfit that the player has won. If the player wants to see it, `onView` is called
/// and the viewer opens. Both popups get the sorting `order`.
void AnnouncePicture(const NewPhotoPopupData& picture, Callback<> onView = {}, std::optional<int> order = {});

}  // namespace velmora
