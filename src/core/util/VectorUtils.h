#pragma once

#include "engine/base/Math.h"

namespace velmora {

/// Copies of a vector with one component replaced.
namespace VectorUtils {

constexpr Vec2 SetX(Vec2 vector, float x) { return {x, vector.y}; }
constexpr Vec2 SetY(Vec2 vector, float y) { return {vector.x, y}; }

}  // namespace VectorUtils

}  // namespace velmora
