#pragma once

#include "engine/draw/Rasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace velmora {

/// Shows draw lists in a window: through the graphics card, or by the rasterizer where there is none.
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
  /// For when the device has lost its textures.
  void ForgetTextures() {
    surfaces.Clear();
    frame.reset();
  }

 private:
  using TextureHandle = std::shared_ptr<SDL_Texture>;

  /// Makes the texture first, unless there is one of that size. Then uploads those rows of the bitmap.
  void Upload(TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) const;
  void DrawBatch(const DrawList::Batch& batch);

  std::shared_ptr<SDL_Renderer> renderer;
  bool isAccelerated = false;
  SurfaceCache<TextureHandle> surfaces;
  Rasterizer rasterizer;
  /// What the rasterizer drew last.
  TextureHandle frame;
};

}  // namespace velmora
