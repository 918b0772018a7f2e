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
  /// Decodes and uploads the textures that the frame lacks.
  void Prepare(const DrawList& list);
  /// Shows a prepared frame with its top left at a pixel, and bars round it.
  void Present(const DrawList& list, Vec2 corner);
  /// For when the device has lost its textures.
  void ForgetTextures() {
    surfaces.Clear();
    frame.reset();
  }

 private:
  using TextureHandle = std::shared_ptr<SDL_Texture>;

  /// Makes the texture first, unless there is one of that size.
  void Upload(TextureHandle& texture, const Bitmap& bitmap) const;
  void DrawBatch(const DrawList::Batch& batch);

  std::shared_ptr<SDL_Renderer> renderer;
  bool isAccelerated = false;
  SurfaceCache<TextureHandle> surfaces;
  Rasterizer rasterizer;
  /// What the rasterizer drew last.
  TextureHandle frame;
};

}  // namespace velmora
