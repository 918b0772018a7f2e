#pragma once

#include "engine/scene/Node.h"

namespace velmora {

enum class Axis { Horizontal, Vertical };
inline constexpr Axis BOTH_AXES[] = {Axis::Horizontal, Axis::Vertical};

constexpr float Along(const Vec2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
/// `v` with another value on one axis.
constexpr Vec2 With(Vec2 v, Axis axis, float value) {
  return axis == Axis::Horizontal ? Vec2{value, v.y} : Vec2{v.x, value};
}

/// Whether the node's anchors lie apart, so that it grows with its parent.
inline bool Spans(const Node& node, Axis axis) {
  return Along(node.AnchorMin(), axis) != Along(node.AnchorMax(), axis);
}
inline bool SpansBothAxes(const Node& node) {
  return Spans(node, Axis::Horizontal) && Spans(node, Axis::Vertical);
}

}  // namespace velmora
