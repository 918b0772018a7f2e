#pragma once

#include "engine/scene/Node.h"

namespace velmora {

/// What the pointer did. Positions are in screen units.
struct PointerEvent {
  Vec2 position;
  /// The way since the last event; for the start of a drag, since the press.
  Vec2 delta;
  Vec2 pressPosition;
  /// Notches of the wheel; positive is away from the player.
  float wheel = 0;
  /// What lies under the pointer, if anything.
  Ref<Node> hit;
  /// Since the press, the pointer has been off what took it, further from the press than a finger trembles:
  /// it was drawn away, even if it has come back.
  bool hasStrayed = false;

  Vec2 WorldPosition() const;
  Vec2 PositionIn(const Node& node) const { return node.FromWorld().Point(WorldPosition()); }
  Vec2 DeltaIn(const Node& node) const;

  /// Leaves the event to the next handler above.
  void PassOn() const { isPassedOn = true; }
  mutable bool isPassedOn = false;
};

/// A second base for a component that listens to the pointer. An event starts at the node that was hit and
/// rises to the nearest node with a handler that overrides its method.
class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) { event.PassOn(); }
  /// Goes to what was pressed, wherever the pointer is by then.
  virtual void OnPointerUp(const PointerEvent& event) { event.PassOn(); }
  /// After the release, when it is on what was pressed and nobody took a drag.
  virtual void OnPointerClick(const PointerEvent& event) { event.PassOn(); }
  /// The press has turned into somebody's drag, so no click will follow.
  virtual void OnClickCancelled(const PointerEvent& event) { event.PassOn(); }

  /// These two reach every handler from the node that is hit upwards.
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

  /// Whoever takes one of the first two gets the rest of the drag.
  virtual void OnBeginDrag(const PointerEvent& event) { event.PassOn(); }
  virtual void OnDrag(const PointerEvent& event) { event.PassOn(); }
  virtual void OnEndDrag(const PointerEvent&) {}

  virtual void OnWheel(const PointerEvent& event) { event.PassOn(); }

  /// A disabled component is passed over unless it says otherwise.
  virtual bool ListensWhileDisabled() const { return false; }

 protected:
  ~PointerHandler() = default;
};

}  // namespace velmora
