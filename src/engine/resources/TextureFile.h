#pragma once

#include <string_view>

#include "engine/draw/Sprite.h"

namespace velmora {

/// The pixels of a texture as the asset build stores it: a JPEG file, or a Zstandard frame of bare pixels.
/// Throws when it is neither, or not of this size. It may be called on any thread.
Bitmap DecodeTexture(std::string_view bytes, int width, int height);

}  // namespace velmora
