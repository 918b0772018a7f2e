/*
 * Works out sizes and world transforms on demand from anchors, pivot, offsets, rotation and scale.
 * Setters mark the cached results stale here and below; Size and ToWorld renew them, parents
 * first. The layout mark is separate: moving, turning or scaling a node does not set it.
 */
#include "engine/scene/Node.h"

namespace velmora {
namespace {

/// Marks the nodes below whose size follows this one's.
void MarkStretchedChildren(const Node& node) {
  for (const auto& child : node.Children()) {
    // With both anchors at one point the size is SizeDelta alone, so neither this child nor those
    // below it change size.
    if (child->AnchorMin() == child->AnchorMax()) continue;
    child->needsLayout = true;
    MarkStretchedChildren(*child);
  }
}

}  // namespace

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (anchorMin == min && anchorMax == max) return;
  anchorMin = min;
  anchorMax = max;
  InvalidateSize();
}

void Node::FillParent() {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({}, {});
}

void Node::SetPivot(Vec2 value) {
  if (std::exchange(pivot, value) == value) return;
  InvalidateGeometry();
  InvalidateLayout();
}

void Node::SetAnchoredPosition(Vec2 value) {
  if (std::exchange(anchoredPosition, value) != value) InvalidateGeometry();
}

void Node::SetSizeDelta(Vec2 value) {
  if (std::exchange(sizeDelta, value) == value) return;
  InvalidateSize();
}

Vec2 Node::Size() const {
  UpdateGeometry();
  return size;
}

void Node::SetSize(Vec2 value) {
  // Takes off the span between the anchors: in a parent 200 wide with anchors at 0.25 and 0.75, a
  // width of 160 needs a delta of 60.
  SetSizeDelta(parent ? value - parent->Size() * (anchorMax - anchorMin) : value);
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
  SetSizeDelta(max - min);
  // Uses the delta just set, so the order matters.
  SetAnchoredPosition(min + sizeDelta * pivot);
}

Rect Node::LocalRect() const {
  const Vec2 corner = -Size() * pivot;
  // Reads the cached size directly, which the call to Size() above has renewed.
  return {corner, corner + size};
}

void Node::SetWorldPosition(Vec2 value) {
  SetLocalPosition(parent ? parent->FromWorld().Point(value) : value);
}

void Node::SetScale(Vec2 value) {
  if (std::exchange(scale, value) != value) InvalidateGeometry();
}

void Node::SetRotation(float degrees) {
  if (std::exchange(rotation, degrees) != degrees) InvalidateGeometry();
}

const Transform& Node::ToWorld() const {
  UpdateGeometry();
  return toWorld;
}

void Node::InvalidateLayout() {
  for (Node* node = this; node; node = node->parent) node->needsLayout = true;
}

Vec2 Node::AnchorPoint() const {
  return parent ? parent->LocalRect().At(anchorMin + (anchorMax - anchorMin) * pivot) : Vec2{};
}

void Node::InvalidateSize() {
  InvalidateGeometry();
  InvalidateLayout();
  MarkStretchedChildren(*this);
}

void Node::InvalidateGeometry() {
  // Whatever lies below a stale node is stale already.
  if (std::exchange(isGeometryStale, true)) return;
  for (const auto& child : children) child->InvalidateGeometry();
}

void Node::UpdateGeometry() const {
  if (!isGeometryStale) return;
  // The parent's Size() renews its whole cache, so its toWorld can be read directly below. It also
  // keeps a fresh node from lying under a stale one, which InvalidateGeometry relies on.
  size = parent ? parent->Size() * (anchorMax - anchorMin) + sizeDelta : sizeDelta;
  const Transform local = Transform::From(LocalPosition(), rotation, scale);
  toWorld = parent ? parent->toWorld * local : local;
  isGeometryStale = false;
}

}  // namespace velmora
