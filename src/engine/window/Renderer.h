#pragma once

#include "engine/draw/FrameDamage.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace velmora {

/// Shows draw lists in a window, drawing again only what has changed since the frame before. A graphics card
/// draws that into a kept texture, which is then shown whole. Where the card is one in software, or there is
/// none, the rasterizer draws it into a kept picture, and only the rectangles that changed are brought to the
/// window: a whole pass costs as much there as the game's own drawing.
class Renderer {
 public:
  /// Throws when the window cannot be drawn in.
  explicit Renderer(SDL_Window* window);

  /// The window's size in real pixels.
  Vec2 Size() const;
  /// Makes the textures that the frame lacks. Large new pictures are decoded on other threads and uploaded
  /// over several calls, so the frame may have to wait for them: false until it is ready. One that must be
  /// shown at once waits for them all.
  bool Prepare(const DrawList& list, bool mustShow);
  /// Shows a prepared frame with its top left at a pixel, and bars round it.
  void Present(const DrawList& list, Vec2 corner);
  /// Makes the next frame whole, for when the window has lost its picture.
  void Repaint() {
    damage.Forget();
    kept.Forget();
  }
  /// For when the device has lost its textures.
  void ForgetTextures() {
    surfaces.Clear();
    target.reset();
    damage.Forget();
    kept.Forget();
  }

 private:
  using TextureHandle = std::shared_ptr<SDL_Texture>;

  void PresentByCard(const DrawList& list, Vec2 corner);
  void PresentByProcessor(const DrawList& list, Vec2 corner);
  /// Makes the texture first, unless there is one of that size. Then uploads those rows of the bitmap.
  void Upload(TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) const;
  void DrawBatch(const DrawList::Batch& batch);

  SDL_Window* window;
  /// None where the rasterizer draws.
  std::shared_ptr<SDL_Renderer> renderer;
  SurfaceCache<TextureHandle> surfaces;
  FrameDamage damage;
  /// What the card drew last.
  TextureHandle target;
  /// What the rasterizer drew last, where it was shown, and on what.
  KeptPicture kept;
  Vec2 keptCorner;
  const void* windowSurface = nullptr;
};

}  // namespace velmora
