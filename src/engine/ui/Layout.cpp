/*
 * Measures the children of a row, column or grid and gives them their sizes and places, one axis
 * at a time. Measuring combines preferred sizes, spacing and padding; arranging reads the node's
 * own size on that axis, which must be settled first. Places are worked out as distances from the
 * left or top edge, and one shared step turns them into size deltas and pivot positions.
 */
#include "engine/ui/Layout.h"

#include "engine/templates/Fields.h"

namespace velmora {
namespace {

float Limited(const Node& node, float size, Axis axis) {
  const LayoutItem* item = node.Get<LayoutItem>();
  return item ? item->Limited(size, axis) : size;
}

}  // namespace

void Layout::Describe(Fields& fields) {
  fields.Optional("padding", padding);
  fields.Optional("align", alignment);
}

// The layout pass asks this too, to learn whether the parent has sized a child or the child must
// size itself.
bool Layout::TakesPart(const Node& child) {
  if (!child.IsActive() || SpansBothAxes(child)) return false;
  const LayoutItem* item = child.Get<LayoutItem>();
  return !item || !item->floats;
}

std::vector<Node*> Layout::Members() const {
  std::vector<Node*> members;
  members.reserve(GetNode().Children().size());
  for (const auto& child : GetNode().Children()) {
    if (TakesPart(*child)) members.push_back(child.get());
  }
  return members;
}

float Layout::Padding(Axis axis) const {
  return axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

float Layout::AlignedStart(float size, Axis axis) const {
  // Negative when the content is too large, which then starts outside the padding: 140 in a room
  // of 100, at alignment 0.5, starts 20 before it.
  const float spare = InnerSize(axis) - size;
  return axis == Axis::Horizontal ? padding.left + spare * alignment.x
                                  : padding.top + spare * (1 - alignment.y);
}

void Layout::Place(Node& child, Axis axis, float start, float size) const {
  const Rect area = GetNode().LocalRect();
  // What the anchors alone give the child; the size delta is the difference. For a width of 100
  // between anchors 0 and 1 in a parent of 400 it is -300.
  const float span = Along(area.Size() * (child.AnchorMax() - child.AnchorMin()), axis);
  child.SetSizeDelta(With(child.SizeDelta(), axis, size - span));
  // The start counts down from the top while y grows upwards, hence the low edge of a vertical
  // place lies a whole size further down.
  const float low = axis == Axis::Horizontal ? area.min.x + start : area.max.y - start - size;
  child.SetLocalPosition(With(child.LocalPosition(), axis, low + size * Along(child.Pivot(), axis)));
}

void LineLayout::Describe(Fields& fields) {
  Layout::Describe(fields);
  fields.Optional("spacing", spacing);
  fields.Optional("stretch", stretches);
  fields.Optional("reverse", isReversed);
  fields.Optional("squeeze", squeezes);
}

float LineLayout::ContentSize(Axis axis) const {
  const std::vector<Node*> members = Members();
  float size = 0;
  for (Node* member : members) {
    const float own = LayoutItem::PreferredSize(*member, axis);
    size = axis == direction ? size + own : std::max(size, own);
  }
  // The count is unsigned, so without members one less would wrap round to a huge number.
  if (axis == direction && !members.empty()) size += spacing * static_cast<float>(members.size() - 1);
  return size + Padding(axis);
}

void LineLayout::Arrange(Axis axis) { axis == direction ? ArrangeAlong() : ArrangeAcross(axis); }

float LineLayout::FlexOf(const Node& child) const {
  const LayoutItem* item = child.Get<LayoutItem>();
  if (item && item->flex > 0) return item->flex;
  return Spans(child, direction) ? 1 : 0;
}

void LineLayout::ArrangeAlong() {
  struct Slot {
    Node* node;
    float flex;
    float size;
  };
  std::vector<Slot> slots;
  // The loop adds a spacing for each member, but gaps lie only between them.
  float used = -spacing;
  float totalFlex = 0;
  for (Node* member : Members()) {
    const float flex = FlexOf(*member);
    slots.push_back({member, flex, flex > 0 ? 0 : LayoutItem::PreferredSize(*member, direction)});
    used += slots.back().size + spacing;
    totalFlex += flex;
  }

  const float free = std::max(InnerSize(direction) - used, 0.f);
  for (Slot& slot : slots) {
    if (slot.flex == 0) continue;
    // With 300 inside, a fixed child of 100, spacing 10 and flexes of 1 and 2, 180 is free and is
    // shared as 60 and 120. What a limit takes from one share is not handed to the others, and a
    // least size can push the line past its room.
    slot.size = Limited(*slot.node, free * slot.flex / totalFlex, direction);
    used += slot.size;
  }

  float step = spacing;
  if (const float excess = used - InnerSize(direction); squeezes && excess > 0 && slots.size() > 1) {
    // Four children of 100 without spacing in 340 are 60 over, so each step shrinks by 20. The
    // line then fills its room exactly, and alignment no longer shifts it.
    step -= excess / static_cast<float>(slots.size() - 1);
    used -= excess;
  }

  if (isReversed) std::ranges::reverse(slots);
  float start = AlignedStart(used, direction);
  for (const Slot& slot : slots) {
    Place(*slot.node, direction, start, slot.size);
    start += slot.size + step;
  }
}

void LineLayout::ArrangeAcross(Axis axis) {
  for (Node* member : Members()) {
    const float size = stretches || Spans(*member, axis) ? Limited(*member, InnerSize(axis), axis)
                                                         : LayoutItem::PreferredSize(*member, axis);
    Place(*member, axis, AlignedStart(size, axis), size);
  }
}

void Grid::Describe(Fields& fields) {
  Layout::Describe(fields);
  fields.Required("cell", cellSize);
  fields.Optional("spacing", spacing);
  fields.Optional("columns", columns);
  fields.Optional("alignLastRow", alignsLastRow);
}

int Grid::ColumnCount() const {
  if (columns > 0) return columns;
  // Cells that fill the width exactly must not lose a column to rounding.
  constexpr float TOLERANCE = 0.01f;
  const float pitch = std::max(cellSize.x + spacing.x, 1.f);
  // One spacing is added because the last cell needs none after it: 320 holds three cells of 100
  // with gaps of 10, as 330 / 110. At least one column keeps the row counts from dividing by zero.
  return std::max(1, static_cast<int>((InnerSize(Axis::Horizontal) + spacing.x + TOLERANCE) / pitch));
}

float Grid::Extent(int cells, Axis axis) const {
  return cells == 0 ? 0 : static_cast<float>(cells) * Along(cellSize + spacing, axis) - Along(spacing, axis);
}

float Grid::ContentSize(Axis axis) const {
  const int count = static_cast<int>(Members().size());
  if (axis == Axis::Horizontal) return Extent(columns > 0 ? columns : count, axis) + Padding(axis);
  // Rounded up, so 7 cells in 3 columns take 3 rows. Unless the columns are set, this depends on
  // the width being settled.
  return Extent((count + ColumnCount() - 1) / ColumnCount(), axis) + Padding(axis);
}

void Grid::Arrange(Axis axis) {
  const std::vector<Node*> members = Members();
  const int count = static_cast<int>(members.size());
  const int perRow = ColumnCount();
  const int rows = (count + perRow - 1) / perRow;
  for (int index = 0; index < count; ++index) {
    const int row = index / perRow;
    // With 7 cells in 3 columns, the last row is aligned as one cell wide instead of three.
    const int inRow = alignsLastRow ? std::min(perRow, count - row * perRow) : perRow;
    const auto [cell, cells] =
        axis == Axis::Horizontal ? std::pair(index % perRow, inRow) : std::pair(row, rows);
    const float start =
        AlignedStart(Extent(cells, axis), axis) + static_cast<float>(cell) * Along(cellSize + spacing, axis);
    Place(*members[index], axis, start, Along(cellSize, axis));
  }
}

}  // namespace velmora
