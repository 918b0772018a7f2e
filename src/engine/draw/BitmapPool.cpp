#include "engine/draw/BitmapPool.h"

#include "engine/draw/PixelWorkers.h"

namespace velmora {
namespace {

/// A block holds a page of glyphs, a small page of sprites, or most single pictures.
constexpr std::size_t BLOCK_BYTES = 1024 * 1024 * 4;
constexpr std::size_t MAX_BLOCKS = 2;
/// Less is not worth a block.
constexpr std::size_t MIN_BYTES = BLOCK_BYTES / 8;

}  // namespace

Bitmap BitmapPool::Take(int width, int height, std::uint8_t fill) {
  Bitmap bitmap{width, height};
  const std::size_t size = std::size_t{4} * width * height;
  if (size >= MIN_BYTES && size <= BLOCK_BYTES) {
    const std::scoped_lock lock(mutex);
    if (!blocks.empty()) {
      bitmap.pixels = std::move(blocks.back());
      blocks.pop_back();
    }
    bitmap.pixels.reserve(BLOCK_BYTES);
  }
  bitmap.pixels.assign(size, fill);
  return bitmap;
}

void BitmapPool::GiveBack(Bitmap bitmap) {
  const std::scoped_lock lock(mutex);
  if (bitmap.pixels.capacity() == BLOCK_BYTES && blocks.size() < MAX_BLOCKS)
    blocks.push_back(std::move(bitmap.pixels));
}

std::size_t BitmapPool::Kept() const {
  const std::scoped_lock lock(mutex);
  return blocks.size();
}

Bitmap TakeBitmap(int width, int height, std::uint8_t fill) {
  if (PixelWorkers* workers = PixelWorkers::Find()) return workers->bitmaps.Take(width, height, fill);
  Bitmap bitmap{width, height};
  bitmap.pixels.assign(std::size_t{4} * width * height, fill);
  return bitmap;
}

void GiveBackBitmap(Bitmap bitmap) {
  if (PixelWorkers* workers = PixelWorkers::Find()) workers->bitmaps.GiveBack(std::move(bitmap));
}

}  // namespace velmora
