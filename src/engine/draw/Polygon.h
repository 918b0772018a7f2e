#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/draw/Material.h"

namespace velmora {

/// The corners of a convex area in either direction. A triangle repeats one.
using Quad = std::array<Vec2, 4>;

constexpr Quad CornersOf(const Rect& rect) {
  return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
}

constexpr Quad Mapped(const Quad& quad, const Transform& transform) {
  return {transform.Point(quad[0]), transform.Point(quad[1]), transform.Point(quad[2]),
          transform.Point(quad[3])};
}

/// A convex, textured shape: a quad, or what is left of one that has been cut. Clips, masks and shapes are
/// all cut out of the geometry, so that none of them costs a draw call.
class Polygon {
 public:
  struct Corner {
    Vec2 position;
    Vec2 uv;
  };

  Polygon(const Quad& positions, const Quad& uvs);

  std::span<const Corner> Corners() const { return {corners.data(), count}; }
  bool IsEmpty() const { return count < 3; }
  Rect Bounds() const;

  void Move(Vec2 offset);
  /// Keeps what lies within the window.
  void CutTo(const Quad& window);

 private:
  /// Each side of a window adds at most one corner, and a quad is cut by two windows at most.
  static constexpr std::size_t CAPACITY = 12;

  void CutAlong(Vec2 from, Vec2 inward);

  std::array<Corner, CAPACITY> corners;
  std::size_t count = 4;
};

/// What is left of rectangles when a hole is taken out of them, as rectangles again.
std::vector<Rect> Subtract(const std::vector<Rect>& areas, const Rect& hole);

/// Quads that tile a jigsaw piece within a rectangle.
std::vector<Quad> JigsawTiles(const JigsawShape& shape, const Rect& rect);

}  // namespace velmora
