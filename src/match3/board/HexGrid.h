// The geometry of the board. Columns count from the left and rows from the top; odd columns stand half a
// cell higher than even ones.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Math.h"

namespace velmora {

enum class GemLocation { Top = 0, RightTop = 1, RightBot = 2, Bot = 3, LeftBot = 4, LeftTop = 5 };

inline constexpr std::array GEM_LOCATIONS{GemLocation::Top, GemLocation::RightTop, GemLocation::RightBot,
                                          GemLocation::Bot, GemLocation::LeftBot,  GemLocation::LeftTop};

struct CellKey {
  int column = 0;
  int row = 0;

  bool operator==(const CellKey&) const = default;
};

/// A place on three axes, along which a step in one direction is the same from every cell. z is x + y.
struct CubePosition {
  int x = 0;
  int y = 0;
  int z = 0;

  bool operator==(const CubePosition&) const = default;
};

CubePosition CubePositionOf(CellKey key);
CellKey KeyOf(CubePosition position);
CubePosition GetNextPosition(CubePosition position, GemLocation direction);
/// It may lie outside the board.
CellKey NeighbourOf(CellKey key, GemLocation direction);

/// A cell's centre, measured from that of the first one. `pitch` is the distance between columns and rows.
Vec2 PlaceOf(CellKey key, Vec2 pitch);

/// The places within `radius` steps of a centre, ring by ring and counter-clockwise, without the centre.
std::vector<CubePosition> RingsAround(CubePosition center, int radius);

}  // namespace velmora
