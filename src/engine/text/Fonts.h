#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/draw/Sprite.h"

namespace velmora {

/// A rasterised character.
struct Glyph {
  /// Null for one that leaves no ink.
  TexturePtr texture;
  Rect uv;
  /// In pixels from the pen, which stands on the baseline.
  Rect rect;
};

/// The game's typeface with its fallback for Japanese and Chinese, and the glyphs rasterised so far. A
/// service.
class Fonts {
 public:
  /// Throws when a font file is missing.
  Fonts();
  ~Fonts();

  /// How far the pen moves on, in font sizes.
  float Advance(char32_t character);
  bool Has(char32_t character);

  /// The glyph at a size in pixels, or its outline of that many pixels. Valid until the next call. After the
  /// deadline, one that is not rasterised yet is that of another size, scaled; without one it comes out empty
  /// and the frame is behind.
  const Glyph& Rasterize(char32_t character, int size, int outline);

  /// Rasterising a new glyph stops at this time, once one has been done, so that a frame with much new text
  /// leaves the rest for the next. Without one it goes on until all are done.
  void SetDeadline(std::optional<std::chrono::steady_clock::time_point> time);
  /// Whether some glyph was left out since the deadline was set.
  bool IsBehind() const { return isBehind; }

  /// The glyphs that a deadline left out, or stood in for, are rasterised in the idle part of frames, by the
  /// `WorkAhead`, so that the frames that want them mostly find them ready. This does so until `time`, one
  /// at least, and gives how many are still left.
  std::size_t CatchUp(std::chrono::steady_clock::time_point time);

 private:
  void LeaveOut(std::uint64_t key);
  const Glyph& Make(std::uint64_t key);
  /// A piece of the work ahead that catches up with the glyphs left out.
  static Callback<> CatchingUp();

  struct State;
  std::unique_ptr<State> state;
  std::optional<std::chrono::steady_clock::time_point> deadline;
  bool hasRasterized = false;
  Glyph substitute;
  bool isBehind = false;
  /// The keys of glyphs left out, in the order in which they were wanted, and whether the work ahead has a
  /// piece that makes them.
  std::vector<std::uint64_t> leftOut;
  bool isCatchingUp = false;
};

}  // namespace velmora
