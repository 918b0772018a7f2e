/*
 * Refits the node whenever the screen's proportions change, and does nothing in other frames.
 */
#include "core/widgets/CameraScaler.h"

#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"

namespace velmora {

CameraFit CameraScaler::FitFor(float heightOverWidth) const {
  if (heightOverWidth > 16.f / 9) return {.size = heightOverWidth * screenWidth / 200};
  // Two lines that meet the case above at 9:16.
  return {.size = 41.589f - 10.392f * heightOverWidth, .y = 21.12f - 11.88f * heightOverWidth};
}

void CameraScaler::Describe(Fields& fields) { fields.Optional("screenWidth", screenWidth); }

void CameraScaler::OnFrame() {
  const float current = Screen::Size().y / Screen::Size().x;
  // The ratio starts at 0, so the call from OnCreate already fits the node.
  if (current == ratio) return;
  ratio = current;
  const CameraFit fit = FitFor(ratio);
  // Half the engine's view height over the camera's: a camera that shows more makes the node
  // smaller.
  const float zoom = Screen::WORLD_WIDTH * ratio / 2 / fit.size;
  GetNode().SetScale(zoom);
  GetNode().SetLocalPosition({GetNode().LocalPosition().x, -fit.y * zoom});
}

}  // namespace velmora
