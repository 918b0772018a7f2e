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
  /// True when it keeps the memory; otherwise the bitmap is left as it was.
  bool GiveBack(Bitmap& bitmap);

  /// How many blocks it keeps now.
  std::size_t Kept() const;

 private:
  mutable std::mutex mutex;
  std::vector<std::vector<std::uint8_t>> blocks;
};

/// From the pool of the running engine, on its thread or on one of its pixel workers; elsewhere the memory
/// is fresh, and what is given back is freed. The system takes a while to free a large picture, so what the
/// pool does not keep of one given back on the game's thread is freed on the workers.
Bitmap TakeBitmap(int width, int height, std::uint8_t fill = 0);
void GiveBackBitmap(Bitmap bitmap);

/// Moves a picture that is to be kept for a while into memory of its own size, when it holds much more, as
/// a block of the pool does, and gives that back.
void MakeSnug(Bitmap& bitmap);

}  // namespace velmora
