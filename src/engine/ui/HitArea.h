#pragma once

#include "engine/draw/Graphic.h"

namespace velmora {

/// An invisible shape that catches the pointer.
class HitArea : public Graphic {
 public:
  enum class Shape { Rectangle, Circle };

  HitArea() { catchesPointer = true; }

  void Describe(Fields& fields) override;
  void Draw(Painter&) override {}
  bool Covers(Vec2 point) const override;

  /// The circle is the largest that fits the node's rectangle.
  Shape shape = Shape::Rectangle;
  /// How far it reaches beyond that.
  float reach = 0;
};

/// Makes sure that the node's rectangle catches the pointer, unless a graphic on it does so already.
void MakeHittable(Node& node);

}  // namespace velmora
