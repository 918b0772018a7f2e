/*
 * Decides once, in the constructor, whether the card or the processor draws; later calls tell the
 * two apart by whether `renderer` is set. A frame goes through Prepare and then Present, since
 * DrawBatch only looks textures up and makes none. Both ways keep the last picture and redraw just
 * its changed areas. So whatever makes that picture stale, such as a new size, a new window
 * surface or a failed copy, has to call Forget before the next frame can be right.
 */
#include "engine/window/Renderer.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Console.h"

namespace velmora {
namespace {

constexpr SDL_Color BAR_COLOR{24, 14, 36, 255};
/// What uploading may take of a frame. The rest of a picture waits for the next.
constexpr std::chrono::milliseconds UPLOAD_TIME{6};
/// Names the way of drawing, for measuring one against the other: "card" or "processor".
constexpr char ROUTE_VARIABLE[] = "VELMORA_RENDERER";
/// Parts of the names that drivers give to graphics cards that are emulated on the processor.
constexpr const char* SOFTWARE_CARDS[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"};
constexpr unsigned GL_RENDERER_NAME = 0x1F01;

SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_ADD);
}

/// Whether the renderer draws through a real graphics card, which can take many whole passes a frame.
bool HasRealCard(SDL_Renderer* renderer) {
  // Zeroed, so a failed query leaves no flags and counts as no real card.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // Render targets are a must, because PresentByCard draws into a kept texture.
  if ((info.flags & SDL_RENDERER_ACCELERATED) == 0 || !SDL_RenderTargetSupported(renderer)) return false;
  // The six letters also match "opengles2". Other back ends are judged by the flag above alone.
  if (std::strncmp(info.name, "opengl", 6) != 0) return true;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
  // A card that gives no name counts as one in software.
  return name &&
         std::ranges::none_of(SOFTWARE_CARDS, [&](const char* part) { return std::strstr(name, part); });
}

// Position and size are cut to whole numbers separately, so the result is exact only for whole
// edges: 0.6 to 2.4 becomes x 0, width 1.
SDL_Rect ToSdl(const Rect& rect, Vec2 offset = {}) {
  const Rect moved{rect.min + offset, rect.max + offset};
  return {static_cast<int>(moved.min.x), static_cast<int>(moved.min.y), static_cast<int>(moved.Width()),
          static_cast<int>(moved.Height())};
}

}  // namespace

Renderer::Renderer(SDL_Window* window) : window(window) {
  SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  const char* route = SDL_getenv(ROUTE_VARIABLE);
  // Any value other than "card" chooses the processor, and "card" skips the check of the hardware.
  const bool wantsCard = route ? std::strcmp(route, "card") == 0 : made && HasRealCard(made);
  if (made && wantsCard) {
    renderer.reset(made, SDL_DestroyRenderer);
    return;
  }
  // SDL does not allow a window's surface to be used together with a renderer on that window, so
  // this one goes first.
  if (made) SDL_DestroyRenderer(made);
  // Left to itself, SDL would bring the picture to the window through a renderer of its own, whole.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window)) return;
  // Some displays give no surface in ordinary memory, and there the card draws, even one in software.
  const std::string reason = SDL_GetError();
  // The reason was copied beforehand, since this call may replace SDL's error text.
  made = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!made) throw std::runtime_error("Cannot draw in the window: " + reason);
  Console::Info("The window has no surface of its own (" + reason + "), so the card draws all");
  renderer.reset(made, SDL_DestroyRenderer);
}

Vec2 Renderer::Size() const {
  int width = 0;
  int height = 0;
  if (renderer) {
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
  } else {
    SDL_GetWindowSizeInPixels(window, &width, &height);
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

bool Renderer::Prepare(const DrawList& list, bool mustShow) {
  using Cache = SurfaceCache<TextureHandle>;
  const Cache::Clock::duration budget = mustShow ? Cache::UNLIMITED : UPLOAD_TIME;
  if (!renderer) return kept.Prepare(list, budget);
  const auto upload = [&](TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) {
    Upload(texture, bitmap, firstRow, rows);
  };
  return surfaces.StockAhead(list, upload, budget);
}

void Renderer::Present(const DrawList& list, Vec2 corner) {
  renderer ? PresentByCard(list, corner) : PresentByProcessor(list, corner);
}

void Renderer::PresentByCard(const DrawList& list, Vec2 corner) {
  SDL_Renderer* card = renderer.get();
  // Stays 0 by 0 without a target, so the first frame makes one.
  SDL_Point size{};
  if (target) SDL_QueryTexture(target.get(), nullptr, nullptr, &size.x, &size.y);
  if (size.x != list.Width() || size.y != list.Height()) {
    // Emptied before the new one is made, so that after a failure the next frame tries again.
    target.reset();
    SDL_Texture* made = SDL_CreateTexture(card, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          list.Width(), list.Height());
    if (!made) return Console::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    target.reset(made, SDL_DestroyTexture);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    // The new texture holds no earlier frame that could be drawn over in parts.
    damage.Forget();
  }

  SDL_SetRenderTarget(card, target.get());
  SDL_SetRenderDrawBlendMode(card, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(card, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // Each area starts again from black and takes its batches in list order. The clip matters for
  // batches that reach beyond the area: blending them a second time over kept pixels would make a
  // half-transparent shape denser.
  for (const Rect& area : damage.Next(list)) {
    const SDL_Rect clip = ToSdl(area);
    SDL_RenderSetClipRect(card, &clip);
    SDL_RenderFillRect(card, &clip);
    for (const DrawList::Batch& batch : list.Batches()) {
      if (!batch.bounds.Intersect(area).IsEmpty()) DrawBatch(batch);
    }
  }
  SDL_RenderSetClipRect(card, nullptr);
  SDL_SetRenderTarget(card, nullptr);

  // The window's back buffer may hold anything after a present, so bars and picture are both drawn
  // anew each time.
  SDL_SetRenderDrawColor(card, BAR_COLOR.r, BAR_COLOR.g, BAR_COLOR.b, BAR_COLOR.a);
  SDL_RenderClear(card);
  const SDL_Rect shown =
      ToSdl({{0, 0}, {static_cast<float>(list.Width()), static_cast<float>(list.Height())}}, corner);
  SDL_RenderCopy(card, target.get(), nullptr, &shown);
  SDL_RenderPresent(card);
}

void Renderer::PresentByProcessor(const DrawList& list, Vec2 corner) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return Console::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
  // A new surface, after a resize, holds nothing yet.
  if (std::exchange(windowSurface, surface) != surface || std::exchange(keptCorner, corner) != corner)
    kept.Forget();
  const std::span<const Rect> areas = kept.Draw(list);
  const Bitmap& frame = kept.Picture();

  // Wraps the kept pixels without copying them, so freeing this surface leaves them in place.
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.pixels.data()), frame.width,
                                         frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
  bool isShown = picture != nullptr;
  if (picture) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    // Bars are painted only with a whole frame, as the changed areas never include them.
    if (kept.IsWhole())
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, BAR_COLOR.r, BAR_COLOR.g, BAR_COLOR.b));
    std::vector<SDL_Rect> changed;
    for (const Rect& area : areas) {
      SDL_Rect from = ToSdl(area);
      SDL_Rect to = ToSdl(area, corner);
      // The blit stands before `&&`, so one failure does not stop the remaining areas.
      isShown = SDL_BlitSurface(picture, &from, surface, &to) == 0 && isShown;
      // Worked out again, because SDL_BlitSurface writes the clipped rectangle back into `to`.
      changed.push_back(ToSdl(area, corner));
    }
    SDL_FreeSurface(picture);
    isShown = (kept.IsWhole() ? SDL_UpdateWindowSurface(window)
                              : SDL_UpdateWindowSurfaceRects(window, changed.data(),
                                                             static_cast<int>(changed.size()))) == 0 &&
              isShown;
  }
  // The kept picture is ahead of the window now, so the next frame brings all of it.
  if (!isShown) {
    kept.Forget();
    Console::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
  }
}

void Renderer::Upload(TextureHandle& texture, const Bitmap& bitmap, int firstRow, int rows) const {
  SDL_Point size{};
  if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &size.x, &size.y);
  // A bitmap that comes in bands makes its texture with the first one; later bands find the size
  // equal and only fill their rows.
  if (size.x != bitmap.width || size.y != bitmap.height) {
    texture.reset();
    SDL_Texture* made = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          bitmap.width, bitmap.height);
    if (!made) return Console::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    texture.reset(made, SDL_DestroyTexture);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(made, PremultipliedBlend());
  }
  constexpr int PIXEL_BYTES = SDL_BYTESPERPIXEL(SDL_PIXELFORMAT_RGBA32);
  const SDL_Rect band{0, firstRow, bitmap.width, rows};
  // Rows lie without gaps: at width 100, row 20 starts at byte 4 * 100 * 20 = 8000. Starting the
  // product with a size_t keeps it from overflowing an int.
  SDL_UpdateTexture(texture.get(), &band, &bitmap.pixels[std::size_t{PIXEL_BYTES} * bitmap.width * firstRow],
                    bitmap.width * PIXEL_BYTES);
}

void Renderer::DrawBatch(const DrawList::Batch& batch) {
  const TextureHandle* texture = surfaces.Find(batch.surface);
  // A batch whose texture is not there yet, or could not be made, is left out.
  if (!texture || !*texture) return;
  constexpr int STRIDE = sizeof(DrawList::Vertex);
  // Needs at least one vertex. Position, colour and uv are read from the same array, each a whole
  // vertex apart.
  const DrawList::Vertex& first = batch.vertices.front();
  SDL_RenderGeometryRaw(renderer.get(), texture->get(), &first.position.x, STRIDE,
                        reinterpret_cast<const SDL_Color*>(first.color.data()), STRIDE, &first.uv.x, STRIDE,
                        static_cast<int>(batch.vertices.size()), batch.indices.data(),
                        static_cast<int>(batch.indices.size()), sizeof(int));
}

}  // namespace velmora
