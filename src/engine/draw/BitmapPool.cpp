#include "engine/draw/BitmapPool.h"

#include <mutex>

namespace velmora::BitmapPool {
namespace {

/// A block holds a page of glyphs, a small page of sprites, or most single pictures.
constexpr std::size_t BLOCK_BYTES = 1024 * 1024 * 4;
constexpr std::size_t MAX_BLOCKS = 2;
/// Less is not worth a block.
constexpr std::size_t MIN_BYTES = BLOCK_BYTES / 8;

std::mutex mutex;
std::vector<std::vector<std::uint8_t>> blocks;

}  // namespace

Bitmap Take(int width, int height, std::uint8_t fill) {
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

void GiveBack(Bitmap bitmap) {
  const std::scoped_lock lock(mutex);
  if (bitmap.pixels.capacity() == BLOCK_BYTES && blocks.size() < MAX_BLOCKS)
    blocks.push_back(std::move(bitmap.pixels));
}

}  // namespace velmora::BitmapPool
