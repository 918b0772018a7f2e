/*
 * Places a handle on its track from a value and a size, both shares from 0 to 1. A press fixes the
 * grip, and drags turn the pointer's place back into a value for `SetValue`, which moves the
 * handle before it raises `OnChanged`.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/templates/Fields.h"

namespace velmora {

void Scrollbar::Describe(Fields& fields) {
  fields.Required("handle", handle);
  fields.Optional("direction", direction);
  fields.Optional("value", value);
  fields.Optional("handleSize", size);
  fields.Optional("interactable", isInteractable);
  handle->FillParent();
  PlaceHandle();
}

void Scrollbar::SetValue(float newValue) {
  newValue = std::clamp(newValue, 0.f, 1.f);
  if (std::exchange(value, newValue) == newValue) return;
  PlaceHandle();
  OnChanged.Raise(value);
}

void Scrollbar::SetSize(float share) {
  size = share > 0 ? std::min(share, 1.f) : 0;
  PlaceHandle();
}

void Scrollbar::PlaceHandle() {
  // Vertical anchors run upwards, so the value is turned over: at size 0.25, value 0 spans 0.75 to
  // 1, the top of the track.
  const float start = (direction == Axis::Horizontal ? value : 1 - value) * (1 - size);
  handle->SetAnchors(With({0, 0}, direction, start), With({1, 1}, direction, start + size));
}

float Scrollbar::ShareAt(const PointerEvent& event) const {
  const Node& track = *handle->Parent();
  const float length = std::max(Along(track.Size(), direction), 1.f);
  const float share = Along(event.PositionIn(track) - track.LocalRect().min, direction) / length;
  return direction == Axis::Horizontal ? share : 1 - share;
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
  grip = ShareAt(event) - value * (1 - size);
  if (grip >= 0 && grip <= size) return;
  // A press off the handle takes it by its middle and brings it under the pointer at once.
  grip = size / 2;
  OnDrag(event);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
  // A handle that fills the track has nowhere to go, and the division below would be by zero.
  if (!isInteractable || size >= 1) return event.PassOn();
  SetValue((ShareAt(event) - grip) / (1 - size));
}

}  // namespace velmora
