#pragma once

#include "engine/draw/KeptPicture.h"
#include "engine/window/Presenter.h"

namespace velmora {

/// Draws what has changed on the processor into a kept picture, and brings only those rectangles to the
/// window's own surface.
class ProcessorPresenter : public Presenter {
 public:
  /// Needs a window that has a surface of its own.
  explicit ProcessorPresenter(SDL_Window* window) : window(window) {}

  Vec2 Size() const override;
  bool Prepare(const DrawList& list, bool mustShow) override;
  void Present(const DrawList& list, Vec2 corner) override;
  void Repaint() override { kept.Forget(); }
  void ForgetTextures() override { kept.Forget(); }

 private:
  SDL_Window* window;
  /// What the rasterizer drew last, where it was shown, and on what.
  KeptPicture kept;
  Vec2 keptCorner;
  const void* windowSurface = nullptr;
};

}  // namespace velmora
