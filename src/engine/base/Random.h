#pragma once

#include <cstdint>
#include <iterator>

namespace velmora {

/// A small random source whose sequence depends on its seed alone.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) : state(seed) {}

  /// From `min` up to but not including `max`; `min` when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
  }
  /// From `min` to `max`, both included.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  /// From 0 to 1, both included.
  float Value() { return static_cast<float>(Next() >> 40) / 0xFFFFFF; }

  /// One element of a list that is not empty.
  template <class List>
  decltype(auto) Pick(List& list) {
    return list.at(Range(0, static_cast<int>(std::size(list))));
  }

  /// SplitMix64.
  std::uint64_t Next() {
    std::uint64_t mixed = state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return mixed ^ mixed >> 31;
  }

 private:
  std::uint64_t state;
};

/// The running engine's random source.
RandomSource& Random();

}  // namespace velmora
