#pragma once

#include <span>

#include "engine/draw/FrameDamage.h"
#include "engine/draw/Rasterizer.h"

namespace velmora {

/// A picture that the rasterizer keeps from one frame to the next, drawing again only what has changed.
///
/// When the changes of frame after frame lie mostly from one run on, such as a figure that sways in a room,
/// it keeps too a picture of the runs beneath that one, up to date in the same way, and where something has
/// changed it draws only the runs from there on over that picture. When they come from two groups of runs
/// far apart, such as a town that goes on beneath a popup and a figure that sways over it, it keeps a layer
/// for each, so that a change of the one above never draws what lies beneath it again.
class KeptPicture {
 public:
  /// So many layers beneath the picture at most.
  static constexpr int MAX_LAYERS = 2;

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
  /// As `Rasterizer::IsReady`: whether `Draw` draws a surface.
  bool IsReady(const Surface& surface) const { return rasterizer.IsReady(surface); }
  /// As `SurfaceCache::Holds`.
  bool Holds(const Texture& texture) const { return rasterizer.Holds(texture); }
  /// As `SurfaceCache::IsStandingIn`.
  bool IsStandingIn() const { return rasterizer.IsStandingIn(); }
  /// Whether a surface that the last picture left out is ready now.
  bool HasArrived() const {
    return std::ranges::any_of(damage.Unshown(), [&](const auto& unshown) { return IsReady(unshown.first); });
  }
  /// Whether the last areas are the whole picture.
  bool IsWhole() const { return damage.IsWhole(); }
  /// How many runs the layers beneath hold, from the lowest up; none when there is none.
  std::span<const int> Layers() const { return places; }
  /// How many runs the highest layer beneath holds; none when there is none.
  int RunsBeneath() const { return places.empty() ? 0 : places.back(); }
  /// Makes the next picture whole.
  void Forget() {
    damage.Forget();
    for (Layer& layer : layers) layer.damage.Forget();
  }

 private:
  /// A picture of the runs before `endRun`, drawn over the layer beneath it.
  struct Layer {
    int endRun = 0;
    FrameDamage damage;
    Bitmap picture;
  };

  /// Takes the places that the changes of this frame name, once two frames running agree on them.
  void ChooseLayers(int runs);

  Rasterizer rasterizer;
  FrameDamage damage;
  Bitmap picture;
  std::vector<Layer> layers;
  std::vector<int> places;
  /// The places that the changes of the frame before named.
  std::vector<int> lastFound;
};

}  // namespace velmora
