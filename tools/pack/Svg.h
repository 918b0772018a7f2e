#pragma once

#include "pack/Catalog.h"
#include "pack/Image.h"

namespace velmora::pack {

/// A sprite's pixels without their clear margins.
struct Drawing {
  int fullWidth = 0, fullHeight = 0;
  Box kept;  ///< The part of the full picture that `png` holds.
  bool isOpaque = false;
  std::string png;
};

/// Draws an SVG as if it lay directly in the folder `root`, stretched to the given pixels.
Image RenderSvg(const std::string& document, const fs::path& root, int width, int height);

/// Draws a sprite, or takes it from the cache.
Drawing DrawSprite(const SpriteSource& sprite, const Catalog& catalog);

}  // namespace velmora::pack
