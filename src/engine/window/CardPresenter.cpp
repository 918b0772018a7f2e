/*
 * Draws frames with SDL in two stages. `Prepare` fills the cached textures, within a time limit
 * unless the frame must be shown; `Present` then redraws the damaged areas of a kept target
 * texture and copies that whole to the window. The cache, the damage record and the target depend
 * on one another: a new target has no picture yet, so the damage must be forgotten with it. Both
 * stages add their times to `cost`.
 */
#include "engine/window/CardPresenter.h"

#include <SDL.h>

#include "engine/base/Console.h"
#include "engine/window/SdlRect.h"

namespace velmora {
namespace {

constexpr int PIXEL_BYTES = SDL_BYTESPERPIXEL(SDL_PIXELFORMAT_RGBA32);

// For colours already multiplied by their alpha: the result is source + destination * (1 - source
// alpha). White at half cover, stored as 128 with alpha 128, over 100 gives about 178. The
// destination's own alpha is kept, so the target stays opaque.
SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_ADD);
}

}  // namespace

CardPresenter::CardPresenter(std::shared_ptr<SDL_Renderer> renderer) : renderer(std::move(renderer)) {}

Vec2 CardPresenter::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

bool CardPresenter::Prepare(const DrawList& list, bool mustShow) {
  using Cache = SurfaceCache<TextureHandle>;
  // The cache calls this with either rows of a whole bitmap or a patch. As a local class of a
  // member function, it may reach the private upload methods.
  struct Uploads {
    void operator()(TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) const {
      presenter->Upload(texture, bitmap, firstRow, rows);
    }
    bool operator()(TextureHandle& texture, const SurfacePatch& patch) const {
      return presenter->UploadPatch(texture, patch);
    }
    const CardPresenter* presenter;
  };
  const Clock::time_point start = Clock::now();
  const bool isReady = surfaces.StockAhead(list, Uploads{this}, mustShow ? Cache::UNLIMITED : UPLOAD_TIME);
  const Clock::duration decoding = surfaces.TakeDecoding();
  cost.decoding += decoding;
  // Decoding happens within the measured span, so it is taken off here rather than counted twice:
  // 9 ms in all with 5 of decoding adds 4 to upload.
  cost.upload += Clock::now() - start - decoding;
  return isReady;
}

void CardPresenter::Present(const DrawList& list, Vec2 corner) {
  const std::uint64_t frame = Give();
  const Clock::time_point start = Clock::now();
  SDL_Renderer* card = renderer.get();
  SDL_Point size{};
  if (target) SDL_QueryTexture(target.get(), nullptr, nullptr, &size.x, &size.y);
  // Without a target the size stays 0 by 0, so the first frame also comes through here.
  if (size.x != list.Width() || size.y != list.Height()) {
    target.reset();
    SDL_Texture* made = SDL_CreateTexture(card, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          list.Width(), list.Height());
    if (!made) return Console::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    target.reset(made, SDL_DestroyTexture);
    // The finished picture replaces what is in the window rather than blending with it.
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    damage.Forget();
  }

  SDL_SetRenderTarget(card, target.get());
  SDL_SetRenderDrawBlendMode(card, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(card, 0, 0, 0, SDL_ALPHA_OPAQUE);
  const auto isShown = [&](const Surface& surface) { return IsReady(surface); };
  for (const Rect& area : damage.Next(list, isShown)) {
    const SDL_Rect clip = ToSdl(area);
    SDL_RenderSetClipRect(card, &clip);
    // The area is blacked out before its batches are blended on; otherwise translucent parts would
    // build up over the previous frame. For the same reason a batch that reaches into several
    // areas can be drawn again in each, held by the clip.
    SDL_RenderFillRect(card, &clip);
    for (const DrawList::Batch& batch : list.Batches()) {
      if (!batch.bounds.Intersect(area).IsEmpty()) DrawBatch(batch);
    }
  }
  SDL_RenderSetClipRect(card, nullptr);
  SDL_SetRenderTarget(card, nullptr);
  const Clock::time_point drawn = Clock::now();
  cost.drawing += drawn - start;

  SDL_SetRenderDrawColor(card, BAR_RED, BAR_GREEN, BAR_BLUE, SDL_ALPHA_OPAQUE);
  // SDL does not promise that the window's buffer survives a present, so the whole of it is
  // painted each time, which also colours the bars.
  SDL_RenderClear(card);
  const SDL_Rect shown =
      ToSdl({{0, 0}, {static_cast<float>(list.Width()), static_cast<float>(list.Height())}}, corner);
  SDL_RenderCopy(card, target.get(), nullptr, &shown);
  SDL_RenderPresent(card);
  // This includes any wait for the display, as the renderers that `Presenter::Open` makes are
  // synchronised with it.
  cost.present += Clock::now() - drawn;
  MarkShown(frame);
}

void CardPresenter::Upload(TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) const {
  SDL_Point size{};
  if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &size.x, &size.y);
  // A bitmap sent in several bands keeps its texture from the second band on, since the size then
  // matches.
  if (size.x != bitmap.width || size.y != bitmap.height) {
    texture.reset();
    SDL_Texture* made = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          bitmap.width, bitmap.height);
    if (!made) return Console::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    texture.reset(made, SDL_DestroyTexture);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(made, PremultipliedBlend());
  }
  const SDL_Rect band{0, firstRow, bitmap.width, rows};
  // The band's first byte is bytes per pixel * width * row: at 4 bytes and a width of 256, row 10
  // starts at 10240. Starting from `std::size_t` keeps the product from overflowing an int.
  SDL_UpdateTexture(texture.get(), &band, &bitmap.pixels[std::size_t{PIXEL_BYTES} * bitmap.width * firstRow],
                    bitmap.width * PIXEL_BYTES);
}

bool CardPresenter::UploadPatch(TextureHandle& texture, const SurfacePatch& patch) const {
  if (patch.isFresh && patch.width > 0 && patch.height > 0) {
    // A fresh texture has undefined contents and the patch may cover just part of it, so it is
    // first filled with zeros, which are transparent.
    const Bitmap clear{patch.width, patch.height,
                       std::vector<std::uint8_t>(std::size_t{PIXEL_BYTES} * patch.width * patch.height)};
    Upload(texture, clear, 0, clear.height);
  }
  SDL_Point size{};
  // This also catches a texture that `Upload` could not make.
  if (!texture || SDL_QueryTexture(texture.get(), nullptr, nullptr, &size.x, &size.y) != 0 ||
      size.x != patch.width || size.y != patch.height) {
    return false;
  }
  const Bitmap& part = patch.pixels;
  if (part.pixels.empty()) return true;
  // SDL takes the box and the pixel pointer on trust, so the patch must lie within the texture and
  // hold exactly the bytes that its size calls for.
  if (patch.x < 0 || patch.y < 0 || patch.x + part.width > size.x || patch.y + part.height > size.y ||
      std::ssize(part.pixels) != std::int64_t{PIXEL_BYTES} * part.width * part.height) {
    return false;
  }
  const SDL_Rect box{patch.x, patch.y, part.width, part.height};
  return SDL_UpdateTexture(texture.get(), &box, part.pixels.data(), part.width * PIXEL_BYTES) == 0;
}

void CardPresenter::DrawBatch(const DrawList::Batch& batch) {
  const TextureHandle* texture = surfaces.Find(batch.surface);
  if (!texture || !*texture) return;
  constexpr int STRIDE = sizeof(DrawList::Vertex);
  const DrawList::Vertex& first = batch.vertices.front();
  // Position, colour and texture coordinates are interleaved in one vertex array, so each pointer
  // starts in the first vertex and steps by a whole vertex. The batch must therefore have at least
  // one.
  SDL_RenderGeometryRaw(renderer.get(), texture->get(), &first.position.x, STRIDE,
                        reinterpret_cast<const SDL_Color*>(first.color.data()), STRIDE, &first.uv.x, STRIDE,
                        static_cast<int>(batch.vertices.size()), batch.indices.data(),
                        static_cast<int>(batch.indices.size()), sizeof(int));
}

}  // namespace velmora
