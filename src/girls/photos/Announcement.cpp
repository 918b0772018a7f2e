/*
 * Chains two popups: the announcement carries a callback that opens the viewer on the same
 * picture.
 */
#include "girls/photos/Announcement.h"

#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

constexpr int ANNOUNCEMENT_WEIGHT = 2;

}  // namespace

void AnnouncePicture(const NewPhotoPopupData& picture, Callback<> onView, std::optional<int> order) {
  // Everything is captured by value, because this runs after the function has returned. `onView`
  // comes before the viewer is requested, so its effects are in place by then.
  const auto view = [picture, onView, order] {
    onView();
    Popups().ShowPopup(UIpopupType::PhotoPopup, picture, PHOTO_VIEWER_WEIGHT, {}, {}, order);
  };
  Popups().ShowPopup(UIpopupType::NewPhotoPopup, picture, ANNOUNCEMENT_WEIGHT, {&Popups(), view}, {}, order);
}

}  // namespace velmora
