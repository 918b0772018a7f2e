#pragma once

#include <future>

#include "engine/draw/KeptPicture.h"
#include "engine/window/Presenter.h"

namespace velmora {

/// Draws what has changed on the processor into a kept picture, and brings only those rectangles to the
/// window's own surface. The drawing is done by the pixel workers while the game goes on: a frame is shown
/// at the first call after it is drawn, and a newer one that came meanwhile is drawn next, so that the
/// game's loop never waits for the pixels.
class ProcessorPresenter : public Presenter {
 public:
  /// Needs a window that has a surface of its own.
  explicit ProcessorPresenter(SDL_Window* window) : window(window) {}
  ~ProcessorPresenter() override { Settle(); }

  Vec2 Size() const override;
  bool Prepare(const DrawList& list, bool mustShow) override;
  bool IsReady(const Surface& surface) const override { return kept.IsReady(surface); }
  bool Holds(const Texture& texture) const override { return kept.Holds(texture); }
  void Present(const DrawList& list, Vec2 corner) override;
  void ShowDrawn(Clock::time_point until) override;
  void Repaint() override {
    Settle();
    Forget();
  }
  void ForgetTextures() override { Repaint(); }
  bool IsBehind() const override {
    return drawing.valid() || hasSkippedPreparing || isLacking || kept.IsStandingIn();
  }

 private:
  /// Waits for the frame that is being drawn, which leaves it to be shown.
  void Settle() {
    if (drawing.valid()) drawing.wait();
  }
  bool IsDrawing() const {
    return drawing.valid() && drawing.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }
  /// Makes the textures that the frame lacks, within a time for uploading.
  bool PrepareTextures(const DrawList& list, SurfaceCache<Bitmap>::Clock::duration budget);
  /// Brings the areas that were drawn last to the window.
  void Show();
  /// Makes the next frame whole, and draws it even when it is the one that was drawn last.
  void Forget() {
    kept.Forget();
    hasDrawn = false;
  }

  SDL_Window* window;
  /// The frame that the workers draw, and the areas of it that they drew again.
  std::future<void> drawing;
  DrawList drawn;
  bool hasDrawn = false;
  /// The number of the frame that was drawn last, and what drawing it took from when it was handed over.
  std::uint64_t drawnFrame = 0;
  Clock::duration drawingTook{};
  /// Whether the textures of the last frame were left to be made later, while the workers drew. They are
  /// made before that frame is drawn, since a copy of a texture that has changed since is not what it shows.
  bool hasSkippedPreparing = false;
  /// Whether a frame whose textures were made that late went without some, which the next frame, composed
  /// for them, prepares again and takes in once they have come.
  bool isLacking = false;
  std::vector<Rect> areas;
  /// What the rasterizer drew last, where it was shown, and on what.
  KeptPicture kept;
  Vec2 keptCorner;
  const void* windowSurface = nullptr;
};

}  // namespace velmora
