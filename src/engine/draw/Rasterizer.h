#pragma once

#include <filesystem>

#include "engine/draw/SurfaceCache.h"

namespace velmora {

/// Draws a frame on the processor, filtering and blending as a graphics card does. It serves screenshots, and
/// windows on machines that have no graphics driver.
class Rasterizer {
 public:
  /// An opaque picture, black where nothing is drawn.
  Bitmap Draw(const DrawList& list);

  /// Makes the copies of the surfaces that the frame lacks, as `SurfaceCache::StockAhead` does. True when
  /// all are ready for `Redraw`.
  bool Prepare(const DrawList& list, SurfaceCache<Bitmap>::Clock::duration budget);
  /// Whether a surface has been prepared.
  bool IsReady(const Surface& surface) const { return surfaces.Find(surface) != nullptr; }
  /// Draws those areas of a kept picture of the list's size again, from black, with all that touches them.
  /// A surface that has not been prepared yet is left out. Each pixel comes out as `Draw` makes it.
  void Redraw(const DrawList& list, std::span<const Rect> areas, Bitmap& frame) const;
  /// As `SurfaceCache::TakeDecoding`.
  SurfaceCache<Bitmap>::Clock::duration TakeDecoding() { return surfaces.TakeDecoding(); }

 private:
  SurfaceCache<Bitmap> surfaces;
};

/// Writes a PNG file, making its folders. Throws when that fails.
void SavePng(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace velmora
