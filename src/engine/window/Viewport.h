#pragma once

#include "engine/base/Math.h"

namespace velmora {

/// Where the game's screen lies in a window: shapes from 9:16 to 9:21 fill it, and others get bars.
struct Viewport {
  static Viewport Fit(Vec2 windowPixels);

  /// A pixel of the window as a point of the screen; one in the bars lies beyond the screen's edges.
  Vec2 ToScreen(Vec2 pixel) const;

  /// In whole pixels from the window's top left.
  Rect pixels;
  /// In screen units.
  float screenHeight = 0;
};

}  // namespace velmora
