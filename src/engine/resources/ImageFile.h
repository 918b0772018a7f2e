#pragma once

#include <string_view>

#include "engine/draw/Sprite.h"

namespace velmora {

/// The pixels of a PNG or JPEG file. Throws when it is neither.
Bitmap DecodeImage(std::string_view bytes);

}  // namespace velmora
