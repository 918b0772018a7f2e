#include "engine/window/Presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Console.h"
#include "engine/window/CardPresenter.h"
#include "engine/window/ProcessorPresenter.h"

namespace velmora {
namespace {

/// Parts of the names that drivers give to graphics cards that are emulated on the processor.
constexpr const char* SOFTWARE_CARDS[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"};
constexpr unsigned GL_RENDERER_NAME = 0x1F01;

/// Whether the renderer draws through a real graphics card, which can take many whole passes a frame.
bool HasRealCard(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if ((info.flags & SDL_RENDERER_ACCELERATED) == 0 || !SDL_RenderTargetSupported(renderer)) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return true;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
  return name &&
         std::ranges::none_of(SOFTWARE_CARDS, [&](const char* part) { return std::strstr(name, part); });
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Open(SDL_Window* window) {
  SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  const char* route = SDL_getenv(ROUTE_VARIABLE);
  const bool wantsCard = route ? std::strcmp(route, "card") == 0 : made && HasRealCard(made);
  if (made && wantsCard)
    return std::make_unique<CardPresenter>(std::shared_ptr<SDL_Renderer>(made, SDL_DestroyRenderer));
  if (made) SDL_DestroyRenderer(made);
  // Left to itself, SDL would bring the picture to the window through a renderer of its own, whole.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window)) return std::make_unique<ProcessorPresenter>(window);
  // Some displays give no surface in ordinary memory, and there the card draws, even one in software.
  const std::string reason = SDL_GetError();
  made = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!made) throw std::runtime_error("Cannot draw in the window: " + reason);
  Console::Info("The window has no surface of its own (" + reason + "), so the card draws all");
  return std::make_unique<CardPresenter>(std::shared_ptr<SDL_Renderer>(made, SDL_DestroyRenderer));
}

}  // namespace velmora
