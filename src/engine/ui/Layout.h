#pragma once

#include <limits>

#include "engine/draw/Sprite.h"
#include "engine/ui/Axis.h"

namespace velmora {

/// Brings sizes and places up to date now, for this node and all that it depends on, even while it is hidden.
/// Every frame does so for the active nodes before it ends.
void UpdateLayout(Node& node);

/// How layouts treat a node. After changing a field, call the node's `InvalidateLayout`.
class LayoutItem final : public Component {
 public:
  static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

  /// Whether the node takes the size of its content: its row, column or grid, or else its text.
  bool fitsWidth = false;
  bool fitsHeight = false;
  /// Limits to that, and to a share of the free room.
  Vec2 minSize;
  Vec2 maxSize{UNLIMITED, UNLIMITED};
  /// Its share of the room that the other children of a row or column leave free.
  float flex = 0;
  /// The parent's layout leaves it alone, as it does any child that fills it both ways.
  bool floats = false;

  /// The size that the node takes when its parent does not decide.
  static float PreferredSize(Node& node, Axis axis);
  bool Fits(Axis axis) const { return IsEnabled() && (axis == Axis::Horizontal ? fitsWidth : fitsHeight); }
  float Limited(float size, Axis axis) const;

 private:
  /// The content's size as last measured, which holds until the node needs layout again.
  Vec2 measured{-1, -1};
};

/// Places its node's active children. After changing a field, call the node's `InvalidateLayout`.
class Layout : public Component {
 public:
  Edges padding;
  /// Where the children lie when there is room to spare: x 0 is left and 1 right, y 0 the bottom and 1 the
  /// top.
  Vec2 alignment{0.5f, 0.5f};

  /// Widths are settled for the whole tree before heights are, since a wrapped text's height follows its
  /// width.
  virtual float ContentSize(Axis axis) const = 0;
  virtual void Arrange(Axis axis) = 0;
  static bool TakesPart(const Node& child);

  void Describe(Fields& fields) override;

 protected:
  std::vector<Node*> Members() const;
  float Padding(Axis axis) const;
  float InnerSize(Axis axis) const { return Along(GetNode().Size(), axis) - Padding(axis); }
  /// The distance from the left or top edge at which something of this size starts.
  float AlignedStart(float size, Axis axis) const;
  void Place(Node& child, Axis axis, float start, float size) const;
};

/// Children one after another. One that fills its parent in this direction is flexible; one that fills it the
/// other way is stretched.
class LineLayout : public Layout {
 public:
  float spacing = 0;
  /// Whether all children are stretched across the line.
  bool stretches = false;
  bool isReversed = false;
  /// Whether children that need more room than the line has overlap evenly to stay inside it.
  bool squeezes = false;

  float ContentSize(Axis axis) const override;
  void Arrange(Axis axis) override;
  void Describe(Fields& fields) override;

 protected:
  explicit LineLayout(Axis direction) : direction(direction) {}

 private:
  float FlexOf(const Node& child) const;
  void ArrangeAlong();
  void ArrangeAcross(Axis axis);

  Axis direction;
};

/// From left to right.
class Row final : public LineLayout {
 public:
  Row() : LineLayout(Axis::Horizontal) {}
};

/// From the top down.
class Column final : public LineLayout {
 public:
  Column() : LineLayout(Axis::Vertical) { alignment.y = 1; }
};

/// Children in cells of one size, row by row from the top left.
class Grid final : public Layout {
 public:
  Grid() { alignment.y = 1; }

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  /// 0 is as many as fit.
  int columns = 0;
  /// Whether a row that is not full is aligned by itself, rather than under the first columns.
  bool alignsLastRow = false;

  float ContentSize(Axis axis) const override;
  void Arrange(Axis axis) override;
  void Describe(Fields& fields) override;

 private:
  int ColumnCount() const;
  float Extent(int cells, Axis axis) const;
};

}  // namespace velmora
