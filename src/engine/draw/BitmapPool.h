#pragma once

#include "engine/draw/Sprite.h"

/// Memory for pictures on their way from a file to a texture. The system takes longer to hand out fresh
/// memory than a decoder takes to fill it, so a little is kept for the next picture. Any thread may call
/// these.
namespace velmora::BitmapPool {

/// All its bytes are `fill`.
Bitmap Take(int width, int height, std::uint8_t fill = 0);
void GiveBack(Bitmap bitmap);

}  // namespace velmora::BitmapPool
