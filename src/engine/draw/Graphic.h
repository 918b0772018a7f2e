#pragma once

#include "engine/scene/Node.h"

namespace velmora {

class Painter;

/// How a graphic is cut by the `FigureMask`s that reach its sorting order. When none does, it is drawn whole.
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// A component that is drawn, and that the pointer can hit.
class Graphic : public Component {
 public:
  /// Multiplies whatever is drawn.
  Color color;
  std::optional<Material> material;
  MaskInteraction maskInteraction = MaskInteraction::None;
  /// Whether the pointer stops here.
  bool catchesPointer = false;

  /// Draws in the node's own space.
  virtual void Draw(Painter& painter) = 0;
  /// What the painter multiplies everything by.
  virtual Color Tint() const { return color; }
  /// Whether a point of the node's own space is on it.
  virtual bool Covers(Vec2 point) const { return GetNode().LocalRect().Contains(point); }
  /// The size that a node which fits its content takes. The height is asked for once the width is settled.
  virtual float ContentWidth() const { return GetNode().Size().x; }
  virtual float ContentHeight() const { return GetNode().Size().y; }
};

}  // namespace velmora
