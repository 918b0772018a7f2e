#pragma once

#include <span>

#include "engine/draw/FrameDamage.h"
#include "engine/draw/Rasterizer.h"

namespace velmora {

/// A picture that the rasterizer keeps from one frame to the next, drawing again only what has changed.
///
/// When the changes of frame after frame lie mostly from one run on, such as a figure that sways in a room,
/// it keeps too a picture of the runs beneath that one, up to date in the same way, and where something has
/// changed it draws only the runs from there on over that picture.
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
  /// How many runs the picture beneath holds; none when there is none.
  int RunsBeneath() const { return split; }
  /// Makes the next picture whole.
  void Forget() {
    damage.Forget();
    damageBeneath.Forget();
  }

 private:
  Rasterizer rasterizer;
  FrameDamage damage;
  Bitmap picture;
  /// The runs before `split`, when that is more than none.
  FrameDamage damageBeneath;
  Bitmap beneath;
  int split = 0;
  /// Where the changes of the frame before began to count.
  int lastSplit = 0;
};

}  // namespace velmora
