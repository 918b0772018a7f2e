/*
 * Lets a pointer drag the node and decides on release whether that was a drop. A drop goes to the
 * observers, which judge it themselves; a release too near the slot starts a slide back.
 * HandleInput gates the drag handlers, but not the scaling on press and release.
 */
#include "events/crosspromo/DragableItem.h"

namespace velmora {
namespace {

constexpr float HELD_SCALE = 1.2f;
constexpr float SCALE_SECONDS = 0.3f;
constexpr float RETURN_SECONDS = 0.5f;
constexpr int DRAGGED_ORDER = 200;
/// A release to the right of this, measured from the slot, is no drop.
constexpr float DROP_LIMIT = -188;

}  // namespace

bool DragableItem::AddObserver(IObserver& observer) {
  if (std::ranges::count(observers, Ref<IObserver>(observer)) > 0) return false;
  observers.push_back(observer);
  return true;
}

bool DragableItem::RemoveObserver(IObserver& observer) {
  return std::erase(observers, Ref<IObserver>(observer)) > 0;
}

void DragableItem::NotifyObservers() {
  // Goes through a copy, so an observer may change the list while it is being told.
  for (const Ref<IObserver>& observer : std::vector(observers)) {
    if (observer) observer->Update(*this);
  }
}

void DragableItem::OnPointerDown(const PointerEvent&) { ScaleTo(HELD_SCALE); }

void DragableItem::OnPointerUp(const PointerEvent&) { ScaleTo(1); }

void DragableItem::ScaleTo(float scale) {
  scaling.Kill();
  scaling = tween::Scale(GetNode(), scale, SCALE_SECONDS);
}

void DragableItem::OnBeginDrag(const PointerEvent&) {
  if (HandleInput) GetNode().sortingOrder = DRAGGED_ORDER;
}

void DragableItem::OnDrag(const PointerEvent& event) {
  if (HandleInput) GetNode().SetWorldPosition(event.WorldPosition());
}

void DragableItem::OnEndDrag(const PointerEvent&) {
  if (!HandleInput) return;
  // At x = -200 the release is a drop, at -100 the item slides back. A drop that no observer takes
  // leaves the item lying there.
  if (GetNode().LocalPosition().x <= DROP_LIMIT) {
    NotifyObservers();
    GetNode().sortingOrder.reset();
    return;
  }
  // Keeps the item from being dragged while it slides home.
  HandleInput = false;
  tween::MoveLocal(GetNode(), {}, RETURN_SECONDS).OnComplete(this, [this] {
    GetNode().sortingOrder.reset();
    HandleInput = true;
  });
}

}  // namespace velmora
