#pragma once

#include <deque>

#include "engine/draw/FrameBuilder.h"
#include "engine/testing/Driver.h"

namespace velmora {

/// Gives the game random input: mostly taps on what can be tapped, the less often tapped the likelier, but
/// also stray taps, drags, keys and moves on the board. The same seed gives the same inputs.
class Monkey {
 public:
  Monkey(Driver& driver, unsigned seed) : driver(driver), random(seed) {}

  /// One input, and the pause after it.
  void Act();
  /// Lets the time pass in long frames, as on a slow device.
  void Pause(float seconds);

  bool Chance(float probability) { return Between(0, 1) < probability; }
  float Between(float least, float most) { return std::uniform_real_distribution(least, most)(random); }
  template <class Choices>
  auto AnyOf(const Choices& choices) {
    return choices[random() % std::size(choices)];
  }

  /// Adds a line to the trail of what has happened lately.
  void Note(std::string line);
  std::string Trail() const;
  /// How many different things it has tapped.
  size_t TargetCount() const { return taps.size(); }

  /// Makes it press the back key much more often.
  bool wantsOut = false;

 private:
  struct Target {
    std::string path;
    Vec2 point;
  };

  void GiveInput();
  std::optional<Target> ChooseTarget();
  Vec2 AnyPoint();
  void Tap(const Target& target);
  void Drag(const Target& from);
  bool TryMove();

  Driver& driver;
  std::mt19937 random;
  std::map<std::string, int> taps;
  std::deque<std::string> trail;
  FrameBuilder frames;
};

}  // namespace velmora
