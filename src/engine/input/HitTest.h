#pragma once

#include <vector>

#include "engine/draw/Graphic.h"

namespace velmora {

class FigureMask;

/// The graphics that catch the pointer at this moment, from the top down: by sorting order, then by the tree.
/// A graphic is hit only where it is drawn: inside every clipping node above it and the screen, and on the
/// side of the masks that reach it that shows it.
class HitTargets {
 public:
  HitTargets();

  /// The node of the topmost one at a point of the screen, or null.
  Node* At(Vec2 screenPoint) const;

 private:
  struct Target {
    Ref<Graphic> graphic;
    Rect worldClip;
    int order;
  };
  struct Mask {
    const FigureMask* component;
    Rect worldArea;
  };

  void Collect(const Node& node, Rect worldClip, int order, bool isHittable);
  bool IsMaskedAway(const Target& target, Vec2 worldPoint) const;

  std::vector<Target> targets;
  std::vector<Mask> masks;
};

/// The node that a press at this point of the screen would hit, or null.
inline Node* HitTest(Vec2 screenPoint) { return HitTargets().At(screenPoint); }

/// What of the world the clipping nodes above this one, and the edge of the screen, leave to be drawn and
/// hit.
Rect ClipAbove(const Node& node);

}  // namespace velmora
