#pragma once

#include <map>

#include "engine/draw/Sprite.h"

namespace velmora {

/// The sprites of one folder, which share their textures.
struct SpriteAtlas : Asset {
  /// Null when it has none of that name.
  SpritePtr GetSprite(std::string_view spriteName) const {
    const auto found = sprites.find(spriteName);
    return found == sprites.end() ? nullptr : found->second;
  }

  std::map<std::string, SpritePtr, std::less<>> sprites;
};

}  // namespace velmora
