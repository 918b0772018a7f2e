#pragma once

#include <SDL_rect.h>

#include "engine/base/Math.h"

namespace velmora {

/// A rectangle of whole pixels, moved by `offset`.
inline SDL_Rect ToSdl(const Rect& rect, Vec2 offset = {}) {
  const Rect moved{rect.min + offset, rect.max + offset};
  return {static_cast<int>(moved.min.x), static_cast<int>(moved.min.y), static_cast<int>(moved.Width()),
          static_cast<int>(moved.Height())};
}

}  // namespace velmora
