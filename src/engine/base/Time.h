#pragma once

#include <functional>

namespace velmora {

/// The engine's clocks. Game and real time move only when the engine is stepped, so a test decides how fast.
struct Clocks {
  /// Seconds of game time since the start, and in this frame. Game time runs at `scale` times real time.
  double now = 0;
  float delta = 0;
  float scale = 1;

  double realNow = 0;
  float realDelta = 0;

  long frame = 0;

  /// The device's clock in unix seconds: `Time().utcNow()`. The system's, unless it is replaced.
  std::function<double()> utcNow;
};

/// The running engine's clocks.
Clocks& Time();

}  // namespace velmora
