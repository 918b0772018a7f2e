#pragma once

#include <span>

#include "engine/draw/FrameDamage.h"
#include "engine/draw/Rasterizer.h"

namespace velmora {

/// A picture that the rasterizer keeps from one frame to the next, drawing again only what has changed.
class KeptPicture {
 public:
  /// As `Rasterizer::Prepare`.
  bool Prepare(const DrawList& list, SurfaceCache<Bitmap>::Clock::duration budget) {
    return rasterizer.Prepare(list, budget);
  }
  /// As `SurfaceCache::TakeDecoding`.
  SurfaceCache<Bitmap>::Clock::duration TakeDecoding() { return rasterizer.TakeDecoding(); }
  /// Brings the picture up to a list, and gives the areas that were drawn again. What is not prepared yet is
  /// left out, and drawn once it is.
  std::span<const Rect> Draw(const DrawList& list);
  const Bitmap& Picture() const { return picture; }
  /// Whether a surface that the last picture left out is ready now.
  bool HasArrived() const {
    return std::ranges::any_of(damage.Unshown(),
                               [&](const auto& unshown) { return rasterizer.IsReady(unshown.first); });
  }
  /// Whether the last areas are the whole picture.
  bool IsWhole() const { return damage.IsWhole(); }
  /// Makes the next picture whole.
  void Forget() { damage.Forget(); }

 private:
  Rasterizer rasterizer;
  FrameDamage damage;
  Bitmap picture;
};

}  // namespace velmora
