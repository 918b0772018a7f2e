#include "engine/window/ProcessorPresenter.h"

#include <SDL.h>

#include "engine/base/Console.h"
#include "engine/window/SdlRect.h"

namespace velmora {

Vec2 ProcessorPresenter::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

bool ProcessorPresenter::Prepare(const DrawList& list, bool mustShow) {
  const Clock::time_point start = Clock::now();
  const bool isReady = kept.Prepare(list, mustShow ? SurfaceCache<Bitmap>::UNLIMITED : UPLOAD_TIME);
  const Clock::duration decoding = kept.TakeDecoding();
  cost.decoding += decoding;
  cost.upload += Clock::now() - start - decoding;
  return isReady;
}

void ProcessorPresenter::Present(const DrawList& list, Vec2 corner) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return Console::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
  // A new surface, after a resize, holds nothing yet.
  if (std::exchange(windowSurface, surface) != surface || std::exchange(keptCorner, corner) != corner)
    kept.Forget();
  const Clock::time_point start = Clock::now();
  const std::span<const Rect> areas = kept.Draw(list);
  const Clock::time_point drawn = Clock::now();
  cost.drawing += drawn - start;
  const Bitmap& frame = kept.Picture();

  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.pixels.data()), frame.width,
                                         frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
  bool isShown = picture != nullptr;
  if (picture) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (kept.IsWhole())
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, BAR_RED, BAR_GREEN, BAR_BLUE));
    std::vector<SDL_Rect> changed;
    for (const Rect& area : areas) {
      SDL_Rect from = ToSdl(area);
      SDL_Rect to = ToSdl(area, corner);
      isShown = SDL_BlitSurface(picture, &from, surface, &to) == 0 && isShown;
      changed.push_back(ToSdl(area, corner));
    }
    SDL_FreeSurface(picture);
    isShown = (kept.IsWhole() ? SDL_UpdateWindowSurface(window)
                              : SDL_UpdateWindowSurfaceRects(window, changed.data(),
                                                             static_cast<int>(changed.size()))) == 0 &&
              isShown;
  }
  cost.present += Clock::now() - drawn;
  // The kept picture is ahead of the window now, so the next frame brings all of it.
  if (!isShown) {
    kept.Forget();
    Console::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
  }
}

}  // namespace velmora
