/*
 * Converts an event's position to world space, and its delta, as a direction, to a node's space.
 */
#include "engine/input/PointerHandler.h"

#include "engine/scene/Screen.h"

namespace velmora {

Vec2 PointerEvent::WorldPosition() const { return Screen::ScreenToWorld(position); }

Vec2 PointerEvent::DeltaIn(const Node& node) const {
  return node.FromWorld().Direction(Screen::CanvasToWorld(delta));
}

}  // namespace velmora
