/*
 * Cuts convex textured shapes down to convex windows, and splits areas that are not convex into
 * pieces that are. A window cuts along each of its sides in turn, each cut working on what the
 * last one left, with texture coordinates interpolated along with positions.
 */
#include "engine/draw/Polygon.h"

namespace velmora {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// The triangle between a piece's centre and its edge along y = 1, with its knob or without its socket.
std::vector<Quad> JigsawQuarter(JigsawShape::Edge edge) {
  constexpr float RADIUS = 0.24f;
  /// From the edge to the centre of the knob; less than the radius, which leaves a neck.
  constexpr float STALK = 0.18f;
  constexpr int SLICES = 12;

  std::vector<Quad> tiles;
  // A socket's deepest point lies 1 - 0.18 - 0.24 = 0.58 from the centre, so the triangle stops
  // there and the slices fill in around the hole.
  const float reach = edge == JigsawShape::Edge::Socket ? 1 - STALK - RADIUS : 1;
  tiles.push_back({Vec2{}, {}, {reach, reach}, {-reach, reach}});
  if (edge == JigsawShape::Edge::Straight) return tiles;

  const float outward = edge == JigsawShape::Edge::Knob ? 1 : -1;
  const auto onRim = [&](int slice) {
    // The first angle's sine is -0.75, which cancels the stalk, so the rim starts exactly on the
    // edge; it ends at x = 0, with y = 1.42 for a knob and 0.58 for a socket.
    const float angle = Lerp(-std::asin(STALK / RADIUS), PI / 2, static_cast<float>(slice) / SLICES);
    return Vec2{RADIUS * std::cos(angle), 1 + outward * (STALK + RADIUS * std::sin(angle))};
  };
  for (int slice = 0; slice < SLICES; ++slice) {
    const Vec2 a = onRim(slice);
    const Vec2 b = onRim(slice + 1);
    if (edge == JigsawShape::Edge::Knob) {
      tiles.push_back({a, b, {-b.x, b.y}, {-a.x, a.y}});
    } else {
      // From the rim out to the diagonal x = y, where the next quarter begins.
      tiles.push_back({a, b, {b.y, b.y}, {a.y, a.y}});
      tiles.push_back(Mapped(tiles.back(), {.xAxis = {-1, 0}}));
    }
  }
  return tiles;
}

}  // namespace

Polygon::Polygon(const Quad& positions, const Quad& uvs) {
  for (std::size_t i = 0; i < count; ++i) corners[i] = {positions[i], uvs[i]};
}

Rect Polygon::Bounds() const {
  Rect bounds{corners[0].position, corners[0].position};
  for (const Corner& corner : Corners()) bounds = bounds.Union({corner.position, corner.position});
  return bounds;
}

void Polygon::Move(Vec2 offset) {
  for (std::size_t i = 0; i < count; ++i) corners[i].position += offset;
}

void Polygon::CutTo(const Quad& window) {
  // Its sign tells which way the window's corners run, and so which side of each line is inside. A
  // window without area leaves nothing.
  const float turn = Cross(window[2] - window[0], window[3] - window[1]);
  if (turn == 0) count = 0;
  for (std::size_t i = 0; i < window.size() && !IsEmpty(); ++i) {
    const Vec2 side = window[(i + 1) % window.size()] - window[i];
    // Rounding alone decides the direction of a side that is this short.
    constexpr float SHORTEST_SIDE = 0.01f;
    if (Dot(side, side) < SHORTEST_SIDE * SHORTEST_SIDE) continue;
    CutAlong(window[i], turn > 0 ? Vec2{-side.y, side.x} : Vec2{side.y, -side.x});
  }
}

void Polygon::CutAlong(Vec2 from, Vec2 inward) {
  const Polygon whole = *this;
  const auto keep = [&](const Corner& corner) {
    if (count < CAPACITY) corners[count++] = corner;
  };
  count = 0;
  for (std::size_t i = 0; i < whole.count; ++i) {
    const Corner& a = whole.corners[i];
    const Corner& b = whole.corners[(i + 1) % whole.count];
    const float depthA = Dot(a.position - from, inward);
    const float depthB = Dot(b.position - from, inward);
    if (depthA >= 0) keep(a);
    if (depthA * depthB < 0) {
      // The side's length scales both depths and cancels out: 3 and -1 give t = 0.75. A corner
      // exactly on the line is kept, but adds no crossing.
      const float t = depthA / (depthA - depthB);
      Vec2 crossing = Lerp(a.position, b.position, t);
      // Pieces that meet along an upright cut must agree on it exactly, or a seam may show.
      if (inward.y == 0) crossing.x = from.x;
      if (inward.x == 0) crossing.y = from.y;
      keep({crossing, Lerp(a.uv, b.uv, t)});
    }
  }
}

std::vector<Rect> Subtract(const std::vector<Rect>& areas, const Rect& hole) {
  std::vector<Rect> rest;
  for (const Rect& area : areas) {
    const Rect lost = area.Intersect(hole);
    if (lost.IsEmpty()) {
      rest.push_back(area);
      continue;
    }
    // Full-width strips above and below, then the pieces beside the hole, so none overlap: a 2 by
    // 2 hole amid 10 by 10 leaves two of 10 by 4 and two of 4 by 2.
    for (const Rect& part :
         {Rect{area.min, {area.max.x, lost.min.y}}, Rect{{area.min.x, lost.max.y}, area.max},
          Rect{{area.min.x, lost.min.y}, {lost.min.x, lost.max.y}},
          Rect{{lost.max.x, lost.min.y}, {area.max.x, lost.max.y}}}) {
      if (!part.IsEmpty()) rest.push_back(part);
    }
  }
  return rest;
}

std::vector<Quad> JigsawTiles(const JigsawShape& shape, const Rect& rect) {
  const Transform toRect = Transform::From(rect.Center(), 0, rect.Size() * (JigsawShape::BODY / 2));
  std::vector<Quad> tiles;
  Transform turn;
  for (const JigsawShape::Edge edge : {shape.top, shape.left, shape.bottom, shape.right}) {
    for (const Quad& tile : JigsawQuarter(edge)) tiles.push_back(Mapped(tile, toRect * turn));
    // This takes y = 1 to x = -1, so the edges must be listed in just this order.
    turn = Transform{{0, 1}, {-1, 0}} * turn;
  }
  return tiles;
}

}  // namespace velmora
