#pragma once

#include <functional>

#include "engine/testing/Driver.h"

namespace velmora {

/// A player who goes on tapping at one place without looking, as fast as a finger drums.
class StrayTaps {
 public:
  static constexpr float INTERVAL = 0.07f;

  explicit StrayTaps(Driver& driver) : driver(driver) {}

  /// Taps every `INTERVAL` at the middle of the node at `path` once one is shown, and until then at `start`,
  /// so that the finger is already there when the node comes up under it. It stops just before the node has
  /// stood still for `Button::REACTION_SECONDS`, which a button that spends must swallow too, early enough
  /// that a press made at once still falls within that time. Gives the number of taps.
  int UntilSeen(std::string_view path, Vec2 start, float patience = Driver::PATIENCE);

 private:
  Driver& driver;
};

}  // namespace velmora
