/*
 * Drops the node's running tweens, then scales it to 1.3 and back to 1 with a slight overshoot at
 * the end.
 */
#include "ui/widgets/Bounce.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace velmora {

void Bounce(Node& node) {
  constexpr float PEAK_SCALE = 1.3f;
  constexpr float SWELL_SECONDS = 0.12f;
  constexpr float SETTLE_SECONDS = 0.3f;
  tween::KillAll(node);
  tween::Sequence(node)
      .Append(tween::Scale(node, PEAK_SCALE, SWELL_SECONDS))
      .Append(tween::Scale(node, 1, SETTLE_SECONDS).SetEase(Ease::OutBack));
}

}  // namespace velmora
