#include "engine/window/ProcessorPresenter.h"

#include <SDL.h>

#include "engine/base/Console.h"
#include "engine/base/Service.h"
#include "engine/draw/PixelWorkers.h"
#include "engine/window/SdlRect.h"

namespace velmora {

Vec2 ProcessorPresenter::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

bool ProcessorPresenter::Prepare(const DrawList& list, bool mustShow) {
  // The workers read the copies of the surfaces while they draw. What this frame lacks meanwhile is drawn
  // once it is there.
  if (mustShow) {
    const Clock::time_point waiting = Clock::now();
    Settle();
    cost.drawing += Clock::now() - waiting;
  } else if (IsDrawing()) {
    hasSkippedPreparing = true;
    return true;
  }
  hasSkippedPreparing = false;
  isLacking = false;
  return PrepareTextures(list, mustShow ? SurfaceCache<Bitmap>::UNLIMITED : UPLOAD_TIME);
}

bool ProcessorPresenter::PrepareTextures(const DrawList& list, SurfaceCache<Bitmap>::Clock::duration budget) {
  const Clock::time_point start = Clock::now();
  const bool isReady = kept.Prepare(list, budget);
  const Clock::duration decoding = kept.TakeDecoding();
  cost.decoding += decoding;
  cost.upload += Clock::now() - start - decoding;
  return isReady;
}

void ProcessorPresenter::ShowDrawn(Clock::time_point until) {
  if (!drawing.valid() || drawing.wait_until(until) != std::future_status::ready) return;
  drawing.get();
  Show();
}

void ProcessorPresenter::Present(const DrawList& list, Vec2 corner) {
  const std::uint64_t frame = Give();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return Console::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
  // A new surface, after a resize, holds nothing yet.
  if (std::exchange(windowSurface, surface) != surface || std::exchange(keptCorner, corner) != corner) {
    // What was being drawn is for the window as it was.
    if (drawing.valid()) drawing.get();
    Forget();
  }
  if (IsDrawing()) return;
  ShowDrawn({});
  if (std::exchange(hasSkippedPreparing, false)) isLacking = !PrepareTextures(list, UPLOAD_TIME);
  // The newest frame, unless it is the one just shown and nothing that it left out has come since.
  if (hasDrawn && !kept.HasArrived() && list == drawn) {
    if (ShownFrame() == drawnFrame) MarkShown(frame);
    return;
  }
  drawn = list;
  hasDrawn = true;
  drawnFrame = frame;
  const Clock::time_point handed = Clock::now();
  drawing = Service<PixelWorkers>().Start(
      [this, handed] {
        const std::span<const Rect> drawnAreas = kept.Draw(drawn);
        areas.assign(drawnAreas.begin(), drawnAreas.end());
        drawingTook = Clock::now() - handed;
      },
      true);
}

void ProcessorPresenter::Show() {
  const Clock::time_point start = Clock::now();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  const Bitmap& frame = kept.Picture();
  SDL_Surface* picture = surface ? SDL_CreateRGBSurfaceWithFormatFrom(
                                       const_cast<std::uint8_t*>(frame.pixels.data()), frame.width,
                                       frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32)
                                 : nullptr;
  bool isShown = picture != nullptr;
  if (picture) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (kept.IsWhole())
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, BAR_RED, BAR_GREEN, BAR_BLUE));
    std::vector<SDL_Rect> changed;
    for (const Rect& area : areas) {
      SDL_Rect from = ToSdl(area);
      SDL_Rect to = ToSdl(area, keptCorner);
      isShown = SDL_BlitSurface(picture, &from, surface, &to) == 0 && isShown;
      changed.push_back(ToSdl(area, keptCorner));
    }
    SDL_FreeSurface(picture);
    if (!changed.empty()) {
      isShown = (kept.IsWhole() ? SDL_UpdateWindowSurface(window)
                                : SDL_UpdateWindowSurfaceRects(window, changed.data(),
                                                               static_cast<int>(changed.size()))) == 0 &&
                isShown;
    }
  }
  cost.present += Clock::now() - start;
  if (isShown) MarkShown(drawnFrame, drawingTook);
  // The kept picture is ahead of the window now, so the next frame brings all of it.
  if (!isShown) {
    Forget();
    Console::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
  }
}

}  // namespace velmora
