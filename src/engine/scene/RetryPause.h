#pragma once

#include "engine/scene/Routine.h"

namespace velmora {

/// The pause before each new attempt at what keeps failing: `first` seconds of real time, doubled at each
/// attempt up to `last`. `co_await pause.Next()`.
class RetryPause {
 public:
  constexpr RetryPause(float first, float last) : seconds(first), last(last) {}
  Wait Next() { return RealSeconds(NextSeconds()); }
  /// The same pause, for one who waits for it in another way.
  float NextSeconds() {
    const float now = seconds;
    seconds = 2 * seconds < last ? 2 * seconds : last;
    return now;
  }

 private:
  float seconds;
  float last;
};

}  // namespace velmora
