#pragma once

#include <filesystem>
#include <limits>

#include "engine/draw/SurfaceCache.h"

namespace velmora {

/// Which runs of a list are drawn, by their places in it, and over what.
struct DrawnRuns {
  int firstRun = 0;
  int endRun = std::numeric_limits<int>::max();
  /// A picture of the list's size that holds the runs before `firstRun`, drawn by the rasterizer. Black when
  /// none.
  const Bitmap* beneath = nullptr;
};

/// Draws a frame on the processor, filtering and blending as a graphics card does. It serves screenshots, and
/// windows on machines that have no graphics driver.
class Rasterizer {
 public:
  /// With `isPlain` it blends with the narrowest vectors, which every processor has. The pixels come out
  /// the same.
  explicit Rasterizer(bool isPlain = false) : isPlain(isPlain) {}

  /// An opaque picture, black where nothing is drawn.
  Bitmap Draw(const DrawList& list);

  /// Makes the copies of the surfaces that the frame lacks, as `SurfaceCache::StockAhead` does. True when
  /// all are ready for `Redraw`.
  bool Prepare(const DrawList& list, SurfaceCache<Bitmap>::Clock::duration budget);
  /// Whether a surface has been prepared. One that another stands in for meanwhile is drawn from that.
  bool IsReady(const Surface& surface) const { return surfaces.IsReady(surface); }
  /// As `SurfaceCache::IsStandingIn`.
  bool IsStandingIn() const { return surfaces.IsStandingIn(); }
  /// As `SurfaceCache::Holds`.
  bool Holds(const Texture& texture) const { return surfaces.Holds(texture); }
  /// Draws those areas of a kept picture of the list's size again, from black, with all that touches them.
  /// A surface that has not been prepared yet is left out. Each pixel comes out as `Draw` makes it. Runs slip
  /// only beneath what they do not overlap, so a layer of the runs from one place on, drawn over a picture of
  /// those before it, comes out the same too.
  void Redraw(const DrawList& list, std::span<const Rect> areas, Bitmap& frame,
              const DrawnRuns& layer = {}) const;
  /// As `SurfaceCache::TakeDecoding`.
  SurfaceCache<Bitmap>::Clock::duration TakeDecoding() { return surfaces.TakeDecoding(); }

 private:
  SurfaceCache<Bitmap> surfaces;
  bool isPlain;
};

/// Writes a PNG file, making its folders. Throws when that fails.
void SavePng(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace velmora
