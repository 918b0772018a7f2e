#pragma once

#include "pack/Svg.h"

namespace velmora::pack {

struct PlacedSprite {
  const SpriteSource* source;
  Drawing drawing;
  int x = 0, y = 0;
};

/// One texture: many small sprites, or a single big one.
struct Page {
  int width = 0, height = 0;
  std::vector<PlacedSprite> sprites;
};

/// The name of the atlas that holds the sprites of a folder.
std::string AtlasName(const std::string& package, const std::string& folder);

std::vector<Page> LayOutPages(std::vector<PlacedSprite> sprites);

/// The page as a file: a JPEG for a big opaque picture, else its compressed pixels.
std::string EncodePage(const Page& page, const Workshop& workshop);

}  // namespace velmora::pack
