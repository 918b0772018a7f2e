/*
 * Settles sizes and places from the top of the tree down, first all widths and then all heights,
 * entering only active children that are marked as needing layout. Each node gets its own size
 * before it arranges its children, and they settle after that. The marks are cleared last, because
 * they also make content be measured afresh.
 */
#include "engine/draw/Graphic.h"
#include "engine/ui/Layout.h"

namespace velmora {
namespace {

Layout* LayoutOf(const Node& node) {
  Layout* layout = node.Get<Layout>();
  return layout && layout->IsEnabled() ? layout : nullptr;
}

float ContentSize(const Node& node, Axis axis) {
  if (const Layout* layout = LayoutOf(node)) return layout->ContentSize(axis);
  const Graphic* graphic = node.Get<Graphic>();
  if (!graphic) return Along(node.Size(), axis);
  // Rounded up, so that a rounding error never makes a text wrap or shrink.
  return std::ceil(axis == Axis::Horizontal ? graphic->ContentWidth() : graphic->ContentHeight());
}

void Settle(Node& node, Axis axis, bool isSizedByParent) {
  // A child in its parent's layout already has its size from there, and one that spans this axis
  // takes it from its anchors.
  if (!isSizedByParent && !Spans(node, axis)) {
    node.SetSizeDelta(With(node.SizeDelta(), axis, LayoutItem::PreferredSize(node, axis)));
  }
  Layout* layout = LayoutOf(node);
  if (layout) layout->Arrange(axis);
  for (const auto& child : node.Children()) {
    if (child->needsLayout && child->IsActive()) Settle(*child, axis, layout && Layout::TakesPart(*child));
  }
}

void ClearMarks(Node& node) {
  node.needsLayout = false;
  for (const auto& child : node.Children()) {
    if (child->needsLayout && child->IsActive()) ClearMarks(*child);
  }
}

}  // namespace

void UpdateLayout(Node& node) {
  if (node.Parent()) UpdateLayout(*node.Parent());
  // The pass from the root stops at each hidden node, which so starts a pass of its own.
  const bool startsPass = !node.Parent() || !node.IsActive();
  // An active node below the root has been reached by the pass of a node above it, if it was
  // marked.
  if (!startsPass || !node.needsLayout) return;
  for (const Axis axis : BOTH_AXES) Settle(node, axis, false);
  ClearMarks(node);
}

float LayoutItem::Limited(float size, Axis axis) const {
  // The least size is applied last and wins: with a maximum of 80 and a minimum of 100, the result
  // is 100.
  return std::max(std::min(size, Along(maxSize, axis)), Along(minSize, axis));
}

float LayoutItem::PreferredSize(Node& node, Axis axis) {
  LayoutItem* item = node.Get<LayoutItem>();
  if (!item || !item->Fits(axis)) return Spans(node, axis) ? 0 : Along(node.SizeDelta(), axis);
  // Below zero means never measured. The stored size is without limits, which are applied at each
  // reading.
  if (node.needsLayout || Along(item->measured, axis) < 0) {
    item->measured = With(item->measured, axis, ContentSize(node, axis));
  }
  return item->Limited(Along(item->measured, axis), axis);
}

}  // namespace velmora
