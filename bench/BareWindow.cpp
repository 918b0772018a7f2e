/*
 * Builds a window, a renderer and one static texture in the constructor, then draws that texture
 * in a paced loop in Run. Everything is created and filled up front, so the loop only drains
 * events, clears, copies and presents.
 */
#include "BareWindow.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/window/Window.h"

namespace velmora::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds FRAME_TIME{1'000'000 / 60};

}  // namespace

BareWindow::BareWindow() : window(OpenGameWindow("Velmora")) {
  SDL_Renderer* made = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC);
  if (!made) throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
  // The members are declared as window, renderer, picture, so they are destroyed in reverse: the
  // texture goes before its renderer, and the renderer before its window.
  renderer.reset(made, SDL_DestroyRenderer);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(made, &width, &height);
  SDL_Texture* texture =
      SDL_CreateTexture(made, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) throw std::runtime_error(std::string("Cannot make a texture: ") + SDL_GetError());
  picture.reset(texture, SDL_DestroyTexture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // A gradient, so that nothing about the picture is special.
  std::vector<std::uint8_t> pixels(std::size_t{4} * width * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Channels wrap at 256: the pixel at x 300, y 10 gets red 44, green 10 and blue 54.
      std::uint8_t* pixel = &pixels[(std::size_t{4} * (y * width + x))];
      pixel[0] = static_cast<std::uint8_t>(x);
      pixel[1] = static_cast<std::uint8_t>(y);
      pixel[2] = static_cast<std::uint8_t>(x + y);
      pixel[3] = 255;
    }
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_ShowWindow(window.get());
}

void BareWindow::Run(float seconds) {
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
  // With zero or negative seconds the start is already at or past the end, and no frame is drawn.
  for (Clock::time_point nextFrame = Clock::now(); nextFrame < end;) {
    for (SDL_Event event; SDL_PollEvent(&event);) continue;
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), picture.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer.get());
    // A late frame moves the schedule on instead of causing a burst: if one due to end at 17 ms
    // ends at 40, the next starts at 40.
    nextFrame = std::max(nextFrame + FRAME_TIME, Clock::now());
    std::this_thread::sleep_until(nextFrame);
  }
}

}  // namespace velmora::bench
