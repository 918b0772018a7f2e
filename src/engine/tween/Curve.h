#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace velmora::tween {

/// A Catmull-Rom curve, cut into short lines so that it can be walked by distance.
class Curve {
 public:
  explicit Curve(const std::vector<Vec2>& points) : distances{0} {
    // The last line is measured to where the formula puts its end, which is then the last point itself.
    const Vec2 end = Sample(points, samples);
    for (std::size_t line = 1; line < samples.size(); ++line) {
      const Vec2 to = line + 1 == samples.size() ? end : samples[line];
      distances.push_back(distances.back() + (to - samples[line - 1]).Length());
    }
  }

  /// Puts the ends of the lines of the curve through these points into `into`, in place of what it held, as
  /// `Samples` gives them: for one who tries many curves and keeps none. Gives where the formula put the
  /// last end before it became the last point.
  static Vec2 Sample(std::span<const Vec2> points, std::vector<Vec2>& into) {
    constexpr int LINES_PER_SEGMENT = 16;
    into.assign(1, points.front());
    const int last = static_cast<int>(points.size()) - 1;
    for (int segment = 0; segment < last; ++segment) {
      const Vec2 a = points[std::max(segment - 1, 0)], b = points[segment];
      const Vec2 c = points[segment + 1], d = points[std::min(segment + 2, last)];
      for (int line = 1; line <= LINES_PER_SEGMENT; ++line) {
        const float t = static_cast<float>(line) / LINES_PER_SEGMENT;
        into.push_back(b + (c - a + (a * 2 - b * 5 + c * 4 - d + ((b - c) * 3 + d - a) * t) * t) * (t / 2));
      }
    }
    return std::exchange(into.back(), points.back());
  }

  /// The point at this share of its length.
  Vec2 At(float share) const {
    const float distance = std::max(share, 0.f) * distances.back();
    const std::size_t next = std::ranges::upper_bound(distances, distance) - distances.begin();
    if (next == samples.size()) return samples.back();
    const float length = distances[next] - distances[next - 1];
    return Lerp(samples[next - 1], samples[next], (distance - distances[next - 1]) / length);
  }

  /// The ends of its lines, from the first point to the last.
  const std::vector<Vec2>& Samples() const { return samples; }

 private:
  std::vector<Vec2> samples;
  std::vector<float> distances;
};

}  // namespace velmora::tween
