#pragma once

#include <chrono>
#include <string>

namespace velmora {

/// What one frame of the window took, part by part, on the game's own thread.
struct FrameCost {
  using Duration = std::chrono::steady_clock::duration;

  /// How far the work done ahead, between the frame before and this one, made this one start late.
  Duration ahead{};
  /// The desktop's events.
  Duration events{};
  /// The engine's step: the game's components, routines, tweens and layout.
  Duration step{};
  /// Making the draw list, with the new glyphs that it rasterises.
  Duration build{};
  /// Decoding pictures, or waiting for those that other threads decode.
  Duration decoding{};
  /// Bringing decoded pictures to where they are drawn from.
  Duration upload{};
  /// Drawing the frame, or what has changed of it.
  Duration drawing{};
  /// Bringing the frame to the window.
  Duration present{};

  Duration Total() const { return ahead + events + step + build + decoding + upload + drawing + present; }
  /// One line, in whole milliseconds: "83 ms: ahead 0, events 0, step 12, draw list 3, decoding 40, ...".
  std::string Describe() const;
};

}  // namespace velmora
