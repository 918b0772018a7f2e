#pragma once

#include <optional>

#include "engine/base/Math.h"

namespace velmora {

/// The outline of a jigsaw piece. Its square body fills the middle of the node's rectangle and leaves room
/// for the knobs.
struct JigsawShape {
  enum class Edge { Straight, Knob, Socket };
  /// The share of the rectangle's width and height that the body takes.
  static constexpr float BODY = 2.f / 3;

  Edge left = Edge::Straight;
  Edge right = Edge::Straight;
  Edge top = Edge::Straight;
  Edge bottom = Edge::Straight;
};

/// Changes how a graphic looks: `icon->material = Material{.isGrey = true}`. The effects can be combined.
struct Material {
  bool isGrey = false;
  /// Adds light to what lies behind, and covers nothing.
  bool isAdditive = false;
  /// Fills the shape with this one colour.
  std::optional<Color> silhouette;

  /// A hard line and a soft light round the shape, in the node's units.
  float outlineWidth = 0;
  Color outlineColor;
  float glowWidth = 0;
  Color glowColor;

  /// The part of the picture that fills the node's rectangle: its lower left corner and its size, as
  /// fractions of the whole. The picture does not repeat.
  Vec2 textureOffset;
  Vec2 textureScale{1, 1};

  std::optional<JigsawShape> jigsaw;
};

}  // namespace velmora
