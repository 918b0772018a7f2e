#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Says that the graphics of its node hide their rectangle wholly, so that nothing beneath them in the
/// sorting order need be drawn there. It holds only while they are upright, unfaded and without a material.
/// A frame with round corners and a shadow hides the rectangle within a margin along its edges.
///
///     <image name="Backdrop" sprite="screen_bg" mode="cover" fill="0"><Opaque/></image>
///     <image name="Panel" sprite="popup_frame" size="1000 1560"><Opaque inset="80"/></image>
class Opaque final : public Component {
 public:
  void Describe(Fields& fields) override;

  /// The margin, in the node's own units, that its graphics may leave clear or translucent.
  float inset = 0;
};

}  // namespace velmora
