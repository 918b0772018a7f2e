#pragma once

#include <vector>

#include "engine/draw/Graphic.h"

namespace velmora {

/// The graphics that catch the pointer at this moment, from the top down: by sorting order, then by the tree.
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

  void Collect(const Node& node, Rect worldClip, int order);

  std::vector<Target> targets;
};

/// The node that a press at this point of the screen would hit, or null.
inline Node* HitTest(Vec2 screenPoint) { return HitTargets().At(screenPoint); }

}  // namespace velmora
