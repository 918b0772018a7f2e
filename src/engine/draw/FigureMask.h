#pragma once

#include <limits>

#include "engine/scene/Component.h"

namespace velmora {

/// Makes its node's rectangle a mask for the graphics that have a `MaskInteraction`, wherever they are in the
/// tree. It reaches the sorting orders above `backOrder`, up to and including `frontOrder`.
class FigureMask : public Component {
 public:
  bool Reaches(int order) const { return backOrder < order && order <= frontOrder; }

  int backOrder = std::numeric_limits<int>::min();
  int frontOrder = std::numeric_limits<int>::max();
};

}  // namespace velmora
