#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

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
  FrameCost& operator+=(const FrameCost& other);
  /// One line, in whole milliseconds: "83 ms: ahead 0, events 0, step 12, draw list 3, decoding 40, ...".
  std::string Describe() const;
};

/// The way of a change to the window: from the start of the frame in which the game made it to when a frame
/// that shows it reached the window. On the processor the pixels are drawn by the workers after the frame,
/// and a frame may be held back for what it lacks, so that may take several frames of the game's loop.
struct FrameArrival {
  using Duration = FrameCost::Duration;

  /// The start of the frame of the oldest change that it brings, and of the newest.
  std::chrono::steady_clock::time_point since;
  std::chrono::steady_clock::time_point newest;
  Duration total{};
  /// The frames of the loop on its way, and what they took on the game's thread, part by part.
  int frames = 0;
  FrameCost cost;
  /// How long its frame was held back, and for what: glyphs still to be rasterised, and the sizes of the
  /// pictures that were not ready yet.
  Duration held{};
  bool isHeldForGlyphs = false;
  std::vector<std::pair<int, int>> heldForPictures;
  /// What drawing it took elsewhere, from when it was handed over.
  Duration drawing{};
  /// Whether it came whole, or some glyph or picture of it was left to appear later.
  bool isWhole = true;

  /// What is left of the total: the loop's wait for its next frame, in which the workers draw.
  Duration Between() const { return total - cost.Total(); }
  /// One line, in whole milliseconds: "41 ms to the window in 2 frames: held 17 for glyphs and 1 picture
  /// (512x512), ...".
  std::string Describe() const;
};

}  // namespace velmora
