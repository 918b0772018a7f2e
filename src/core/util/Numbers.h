#pragma once

#include <algorithm>
#include <limits>

namespace velmora {

/// Drops the fraction, and stops at the ends of the range where a plain cast would be undefined.
constexpr int TruncateToInt(double value) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace velmora
