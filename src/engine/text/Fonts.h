#pragma once

#include <memory>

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

  /// The glyph at a size in pixels, or its outline of that many pixels. Valid until the next call.
  const Glyph& Rasterize(char32_t character, int size, int outline);

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace velmora
