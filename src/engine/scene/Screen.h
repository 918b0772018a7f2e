#pragma once

#include "engine/base/Math.h"

namespace velmora {

/// The portrait viewport as the game sees it, whatever the window's size, and the spaces laid over it:
///
/// - screen: 1080 wide, from the bottom left; pointer positions are given in it;
/// - canvas: the same units, from the centre;
/// - world: 26 units across, from the centre;
/// - viewport: 0 to 1 both ways, from the bottom left.
class Screen {
 public:
  static constexpr float WIDTH = 1080;
  /// The heights at 9:16 and at 9:21.
  static constexpr float MIN_HEIGHT = 1920;
  static constexpr float MAX_HEIGHT = 2520;
  static constexpr float WORLD_WIDTH = 26;
  static constexpr float WORLD_PER_CANVAS_UNIT = WORLD_WIDTH / WIDTH;

  static Vec2 Size();
  /// Resizes the canvas, within the limits above.
  static void SetHeight(float height);

  /// The part of the screen that nothing on the device covers; all of it unless it is set.
  static Rect SafeArea();
  static void SetSafeArea(const Rect& area);

  static constexpr Vec2 WorldToCanvas(Vec2 point) { return point / WORLD_PER_CANVAS_UNIT; }
  static constexpr Vec2 CanvasToWorld(Vec2 point) { return point * WORLD_PER_CANVAS_UNIT; }
  static Vec2 WorldToScreen(Vec2 point) { return WorldToCanvas(point) + Size() / 2; }
  static Vec2 ScreenToWorld(Vec2 point) { return CanvasToWorld(point - Size() / 2); }
  static Vec2 WorldToViewport(Vec2 point);
  static Vec2 ViewportToWorld(Vec2 point) { return ScreenToWorld(point * Size()); }
};

}  // namespace velmora
