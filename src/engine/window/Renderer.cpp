#include "engine/window/Renderer.h"

#include <SDL.h>

#include "engine/base/Console.h"

namespace velmora {
namespace {

constexpr SDL_Color BAR_COLOR{24, 14, 36, 255};
/// What uploading may take of a frame. The rest of a picture waits for the next.
constexpr std::chrono::milliseconds UPLOAD_TIME{6};

SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_ADD);
}

}  // namespace

Renderer::Renderer(SDL_Window* window) {
  SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!made) throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
  renderer.reset(made, SDL_DestroyRenderer);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(made, &info);
  isAccelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

Vec2 Renderer::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

bool Renderer::Prepare(const DrawList& list, bool mustShow) {
  if (!isAccelerated) return true;
  const auto upload = [&](TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) {
    Upload(texture, bitmap, firstRow, rows);
  };
  return surfaces.StockAhead(list, upload, mustShow ? decltype(surfaces)::UNLIMITED : UPLOAD_TIME);
}

void Renderer::Present(const DrawList& list, Vec2 corner) {
  SDL_Renderer* target = renderer.get();
  SDL_SetRenderDrawColor(target, BAR_COLOR.r, BAR_COLOR.g, BAR_COLOR.b, BAR_COLOR.a);
  SDL_RenderClear(target);
  const SDL_Rect viewport{static_cast<int>(corner.x), static_cast<int>(corner.y), list.Width(),
                          list.Height()};
  SDL_RenderSetViewport(target, &viewport);

  if (isAccelerated) {
    SDL_SetRenderDrawColor(target, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(target, nullptr);
    for (const DrawList::Batch& batch : list.Batches()) DrawBatch(batch);
  } else {
    const Bitmap picture = rasterizer.Draw(list);
    Upload(frame, picture, 0, picture.height);
    SDL_RenderCopy(target, frame.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(target);
}

void Renderer::Upload(TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) const {
  SDL_Point size{};
  if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &size.x, &size.y);
  if (size.x != bitmap.width || size.y != bitmap.height) {
    texture.reset();
    SDL_Texture* made = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          bitmap.width, bitmap.height);
    if (!made) return Console::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    texture.reset(made, SDL_DestroyTexture);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(made, isAccelerated ? PremultipliedBlend() : SDL_BLENDMODE_NONE);
  }
  constexpr int PIXEL_BYTES = SDL_BYTESPERPIXEL(SDL_PIXELFORMAT_RGBA32);
  const SDL_Rect band{0, firstRow, bitmap.width, rows};
  SDL_UpdateTexture(texture.get(), &band, &bitmap.pixels[std::size_t{PIXEL_BYTES} * bitmap.width * firstRow],
                    bitmap.width * PIXEL_BYTES);
}

void Renderer::DrawBatch(const DrawList::Batch& batch) {
  const TextureHandle* texture = surfaces.Find(batch.surface);
  if (!texture || !*texture) return;
  constexpr int STRIDE = sizeof(DrawList::Vertex);
  const DrawList::Vertex& first = batch.vertices.front();
  SDL_RenderGeometryRaw(renderer.get(), texture->get(), &first.position.x, STRIDE,
                        reinterpret_cast<const SDL_Color*>(first.color.data()), STRIDE, &first.uv.x, STRIDE,
                        static_cast<int>(batch.vertices.size()), batch.indices.data(),
                        static_cast<int>(batch.indices.size()), sizeof(int));
}

}  // namespace velmora
