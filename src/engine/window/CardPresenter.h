#pragma once

#include "engine/draw/FrameDamage.h"
#include "engine/draw/SurfaceCache.h"
#include "engine/window/Presenter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

/// Draws what has changed through a graphics card into a kept texture, and shows that whole.
class CardPresenter : public Presenter {
 public:
  explicit CardPresenter(std::shared_ptr<SDL_Renderer> renderer);

  Vec2 Size() const override;
  bool Prepare(const DrawList& list, bool mustShow) override;
  bool IsReady(const Surface& surface) const override { return surfaces.IsReady(surface); }
  bool Holds(const Texture& texture) const override { return surfaces.Holds(texture); }
  void Present(const DrawList& list, Vec2 corner) override;
  void Repaint() override { damage.Forget(); }
  bool IsBehind() const override { return surfaces.IsStandingIn(); }
  void ForgetTextures() override {
    surfaces.Clear();
    target.reset();
    damage.Forget();
  }

 private:
  using TextureHandle = std::shared_ptr<SDL_Texture>;

  /// Makes the texture first, unless there is one of that size. Then uploads those rows of the bitmap.
  void Upload(TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) const;
  /// Puts what has changed of a surface into its texture, or into a fresh one. False when that is not of the
  /// surface's size.
  bool UploadPatch(TextureHandle& texture, const SurfacePatch& patch) const;
  void DrawBatch(const DrawList::Batch& batch);

  std::shared_ptr<SDL_Renderer> renderer;
  SurfaceCache<TextureHandle> surfaces;
  FrameDamage damage;
  /// What the card drew last.
  TextureHandle target;
};

}  // namespace velmora
