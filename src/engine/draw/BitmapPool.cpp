#include "engine/draw/BitmapPool.h"

#include <utility>

#include "engine/draw/PixelWorkers.h"

namespace velmora {
namespace {

/// A block holds a page of glyphs, a small page of sprites, or most single pictures.
constexpr std::size_t BLOCK_BYTES = 1024 * 1024 * 4;
constexpr std::size_t MAX_BLOCKS = 2;
/// Less is not worth a block.
constexpr std::size_t MIN_BYTES = BLOCK_BYTES / 8;
/// Less is freed at once: handing it over would take longer.
constexpr std::size_t MIN_BYTES_FREED_APART = 256 * 1024;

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

bool BitmapPool::GiveBack(Bitmap& bitmap) {
  const std::scoped_lock lock(mutex);
  if (bitmap.pixels.capacity() != BLOCK_BYTES || blocks.size() >= MAX_BLOCKS) return false;
  blocks.push_back(std::move(bitmap.pixels));
  return true;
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
  PixelWorkers* workers = PixelWorkers::Find();
  if (!workers || workers->bitmaps.GiveBack(bitmap) || bitmap.pixels.capacity() < MIN_BYTES_FREED_APART ||
      PixelWorkers::IsServing()) {
    return;
  }
  // Freed inside the work, since the work itself may be destroyed on either thread.
  workers->Start([pixels = std::move(bitmap.pixels)]() mutable { std::vector<std::uint8_t>().swap(pixels); });
}

void MakeSnug(Bitmap& bitmap) {
  constexpr std::size_t SPARE_SHARE = 8;
  if (bitmap.pixels.capacity() - bitmap.pixels.size() <= bitmap.pixels.size() / SPARE_SHARE) return;
  Bitmap snug{bitmap.width, bitmap.height, {bitmap.pixels.begin(), bitmap.pixels.end()}};
  GiveBackBitmap(std::exchange(bitmap, std::move(snug)));
}

}  // namespace velmora
