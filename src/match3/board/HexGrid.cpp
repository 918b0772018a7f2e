/*
 * Converts between board cells and cube positions, so that steps and rings need no separate case
 * for odd and even columns. NeighbourOf goes to cube form, takes one step and comes back, and
 * RingsAround walks by the same step.
 */
#include "match3/board/HexGrid.h"

namespace velmora {
namespace {

/// Rounds down for negative columns too.
int HalfOf(int column) { return column >> 1; }

}  // namespace

CubePosition CubePositionOf(CellKey key) {
  // Taking off half the column makes a step to the right top the same everywhere: from cell (0, 0)
  // it leads to (1, 0), and from there to (2, -1).
  const int y = -key.row - HalfOf(key.column);
  return {key.column, y, key.column + y};
}

CellKey KeyOf(CubePosition position) { return {position.x, -position.y - HalfOf(position.x)}; }

CubePosition GetNextPosition(CubePosition position, GemLocation direction) {
  const auto [x, y, z] = position;
  switch (direction) {
    case GemLocation::Top: return {x, y + 1, z + 1};
    case GemLocation::RightTop: return {x + 1, y, z + 1};
    case GemLocation::RightBot: return {x + 1, y - 1, z};
    case GemLocation::Bot: return {x, y - 1, z - 1};
    case GemLocation::LeftBot: return {x - 1, y, z - 1};
    case GemLocation::LeftTop: return {x - 1, y + 1, z};
  }
  return position;
}

CellKey NeighbourOf(CellKey key, GemLocation direction) {
  return KeyOf(GetNextPosition(CubePositionOf(key), direction));
}

Vec2 PlaceOf(CellKey key, Vec2 pitch) {
  const float rise = key.column % 2 == 0 ? 0 : pitch.y / 2;
  return {static_cast<float>(key.column) * pitch.x, rise - static_cast<float>(key.row) * pitch.y};
}

std::vector<CubePosition> RingsAround(CubePosition center, int radius) {
  using enum GemLocation;
  std::vector<CubePosition> places;
  CubePosition position = center;
  const auto walk = [&](GemLocation direction, int steps) {
    for (int step = 0; step < steps; ++step) {
      position = GetNextPosition(position, direction);
      places.push_back(position);
    }
  };
  for (int ring = 1; ring <= radius; ++ring) {
    // The last ring ended at its right-top corner, and one step up from there is already on this
    // ring. The steps add up to six times the ring: for ring 2, 1 + 1 + 5 * 2 = 12.
    walk(Top, 1);
    walk(LeftTop, ring - 1);
    for (const GemLocation side : {LeftBot, Bot, RightBot, RightTop, Top}) walk(side, ring);
  }
  return places;
}

}  // namespace velmora
