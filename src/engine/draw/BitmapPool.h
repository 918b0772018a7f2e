#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/draw/Sprite.h"

namespace velmora {

/// Memory for pictures on their way from a file to a texture. The system takes longer to hand out fresh
/// memory than a decoder takes to fill it, so a little is kept for the next picture. Any thread may call
/// it. The engine's pixel workers hold one, so that what it keeps goes with the engine.
class BitmapPool {
 public:
  /// All its bytes are `fill`.
  Bitmap Take(int width, int height, std::uint8_t fill = 0);
  void GiveBack(Bitmap bitmap);

  /// How many blocks it keeps now.
  std::size_t Kept() const;

 private:
  mutable std::mutex mutex;
  std::vector<std::vector<std::uint8_t>> blocks;
};

/// From the pool of the running engine, on its thread or on one of its pixel workers; elsewhere the memory
/// is fresh, and what is given back is freed.
Bitmap TakeBitmap(int width, int height, std::uint8_t fill = 0);
void GiveBackBitmap(Bitmap bitmap);

}  // namespace velmora
