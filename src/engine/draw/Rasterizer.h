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

 private:
  SurfaceCache<Bitmap> surfaces;
};

/// Writes a PNG file, making its folders. Throws when that fails.
void SavePng(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace velmora
