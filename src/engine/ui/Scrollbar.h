#pragma once

#include "engine/base/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Axis.h"

namespace velmora {

/// A handle that covers a share of its parent and can be dragged along it.
class Scrollbar : public Component, public PointerHandler {
 public:
  Event<float> OnChanged;

  /// From 0, at the left or the top, to 1.
  float Value() const { return value; }
  /// Raises `OnChanged` when that is a change.
  void SetValue(float newValue);
  /// The handle's share of the track.
  float Size() const { return size; }
  void SetSize(float share);
  Node& Handle() const { return *handle; }

  void Describe(Fields& fields) override;

  bool isInteractable = true;

 private:
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  /// How far along the track the pointer is, from 0 to 1.
  float ShareAt(const PointerEvent& event) const;
  void PlaceHandle();

  Ref<Node> handle;
  Axis direction = Axis::Horizontal;
  float value = 0;
  float size = 0;
  /// How far from the handle's start it is held, as a share of the track.
  float grip = 0;
};

}  // namespace velmora
