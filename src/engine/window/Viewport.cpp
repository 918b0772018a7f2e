/*
 * Fits the game's screen into a window of any shape, and turns window pixels back into screen
 * points.
 */
#include "engine/window/Viewport.h"

#include "engine/scene/Screen.h"

namespace velmora {

Viewport Viewport::Fit(Vec2 windowPixels) {
  // At least one pixel each way, which keeps the division below from zero.
  const Vec2 window{std::max(windowPixels.x, 1.f), std::max(windowPixels.y, 1.f)};
  const float height =
      std::clamp(Screen::WIDTH * window.y / window.x, Screen::MIN_HEIGHT, Screen::MAX_HEIGHT);
  const float scale = std::min(window.x / Screen::WIDTH, window.y / height);
  const Vec2 size{std::round(Screen::WIDTH * scale), std::round(height * scale)};
  const Vec2 corner{std::floor((window.x - size.x) / 2), std::floor((window.y - size.y) / 2)};
  return {{corner, corner + size}, height};
}

Vec2 Viewport::ToScreen(Vec2 pixel) const {
  // Pixels count down from the top, screen units up from the bottom.
  return {(pixel.x - pixels.min.x) / pixels.Width() * Screen::WIDTH,
          (pixels.max.y - pixel.y) / pixels.Height() * screenHeight};
}

}  // namespace velmora
