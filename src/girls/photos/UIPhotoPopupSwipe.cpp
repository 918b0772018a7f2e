// The viewer's gestures.
#include <cmath>

#include "engine/base/Service.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"
#include "girls/photos/UIPhotoContent.h"
#include "girls/photos/UIPhotoPopup.h"

namespace velmora {
namespace {

/// How far the pointer has to move for a drag to begin.
constexpr float VERTICAL_THRESHOLD = 50;
constexpr float HORIZONTAL_THRESHOLD = 10;
/// How far a drag has to go to turn the page.
constexpr float PAGING_DISTANCE = Screen::WIDTH / 9;
/// The share of a drag that the slots follow when there is no page to go to.
constexpr float RESISTANCE = 0.25f;

// On a screen 1920 high, a downward drag has to pass 640 to close the viewer.
float ClosingDistance() { return std::floor(Screen::Size().y / 3); }

}  // namespace

// Follows one gesture from press to release. A press made while input is locked is not recorded,
// so that gesture is ignored to its end.
void UIPhotoPopup::OnFrame() {
  if (photos.empty() || lockInput || isClosing) return;
  const Input& input = Service<Input>();
  if (input.WasPointerPressed()) {
    start = input.PointerPosition();
    isMouseDown = true;
  }

  const Vec2 moved = input.PointerPosition() - start;
  if (isMouseDown && input.IsPointerDown()) return FollowDrag(moved);

  isMouseDown = false;
  // Cleared on release so that the next press starts undecided. A plain tap never left `None`, and
  // neither handler runs.
  const Drag ended = std::exchange(drag, Drag::None);
  if (ended == Drag::Vertical) EndVerticalDrag(moved.y);
  if (ended == Drag::Horizontal) EndHorizontalDrag(moved.x);
}

void UIPhotoPopup::FollowDrag(Vec2 moved) {
  // The first threshold passed fixes the direction for the whole drag, and vertical is tested
  // first: a move of (20, 60) is vertical, one of (12, 40) horizontal.
  if (drag == Drag::None && std::abs(moved.y) > VERTICAL_THRESHOLD) drag = Drag::Vertical;
  if (drag == Drag::None && std::abs(moved.x) > HORIZONTAL_THRESHOLD) drag = Drag::Horizontal;

  if (drag == Drag::Horizontal) {
    // Dragging 40 to the right on the first page moves the slots by only 10.
    const float shift = CanTurn(moved.x > 0 ? LEFT : RIGHT) ? moved.x : moved.x * RESISTANCE;
    for (const int side : {LEFT, CENTRAL, RIGHT}) {
      Slot(side).SetPosition(static_cast<float>(side) * SLOT_DISTANCE + shift);
    }
  } else if (drag == Drag::Vertical && moved.y < 0) {
    Node& slot = Slot(CENTRAL).GetNode();
    slot.SetLocalPosition({slot.LocalPosition().x, moved.y});
    // Downward movement is negative: at -480 on a screen 1920 high the opacity is 0.75.
    GetNode().opacity = 1 + moved.y / Screen::Size().y;
  }
}

void UIPhotoPopup::EndVerticalDrag(float moved) {
  // An upward drag gives a negative distance here, so it always settles back.
  if (-moved > ClosingDistance()) return OnCancel();
  tween::MoveLocal(Slot(CENTRAL).GetNode(), {}, TWEEN_TIME).SetEase(SLIDE_EASE);
  tween::Fade(GetNode(), 1, TWEEN_TIME);
}

void UIPhotoPopup::EndHorizontalDrag(float moved) {
  // Locked for as long as the slides take, so that no new drag moves the slots while they are
  // still travelling.
  lockInput = true;
  tween::After(TWEEN_TIME, this, [this] { lockInput = false; }).InRealTime();

  // Moving the pointer right pulls in the page on the left.
  const int side = moved > 0 ? LEFT : RIGHT;
  if (moved != 0 && !CanTurn(side)) {
    SlideBack(Ease::OutQuad);
    // Only once: the offer waits behind the viewer, where each further swipe would add another.
    if (IsNextPageLocked()) std::exchange(info.buySlotsAction, {})();
  } else if (std::abs(moved) < PAGING_DISTANCE) {
    SlideBack(SLIDE_EASE);
  } else {
    // For a turn to the right, the middle slot goes to -1130 and the right one to 0. The index
    // changes only when that slide completes.
    Slide(Slot(CENTRAL), static_cast<float>(-side) * SLOT_DISTANCE, SLIDE_EASE);
    Slide(Slot(side), 0, SLIDE_EASE).OnComplete(this, [this, side] { TurnPage(side); });
  }
}

bool UIPhotoPopup::CanTurn(int side) const {
  return Slot(side).IsAvailable(currentPhotoIndex + side, info.notShowedPhotoCount, info.isLockedExist);
}

// A page that exists but cannot be turned to is locked; past the end of the list there is no page
// at all.
bool UIPhotoPopup::IsNextPageLocked() const { return Page(currentPhotoIndex + RIGHT) && !CanTurn(RIGHT); }

Tween UIPhotoPopup::Slide(UIPhotoContent& slot, float x, Ease ease) const {
  return tween::MoveAnchoredX(slot.GetNode(), x, TWEEN_TIME).SetEase(ease);
}

void UIPhotoPopup::SlideBack(Ease ease) {
  for (const int side : {LEFT, CENTRAL, RIGHT})
    Slide(Slot(side), static_cast<float>(side) * SLOT_DISTANCE, ease);
}

}  // namespace velmora
