#include "engine/window/Window.h"

#include <SDL.h>

#include <thread>

#include "engine/Engine.h"
#include "engine/audio/Speakers.h"
#include "engine/platform/Device.h"
#include "engine/scene/Screen.h"
#include "engine/scene/WorkAhead.h"
#include "engine/templates/LeadsTo.h"
#include "engine/text/Fonts.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds FRAME_TIME{1'000'000 / 60};
/// What rasterising new glyphs may take of a frame. The rest are rasterised in the idle part of the frame,
/// for the next one, which waits for them.
constexpr std::chrono::milliseconds GLYPH_TIME{1};
/// A frame is held back for its new glyphs and pictures no longer than this, so that a screen mostly comes
/// whole. Then it is shown with what is ready, and the rest appears when it is, as downloads do: neither a
/// stream of new ones nor a slow machine can hold the screen still or the loop up.
constexpr std::chrono::milliseconds MAX_HOLD{200};
/// What the work done ahead leaves of the idle part of a frame, so that the next one starts on time even when
/// the system is slow to wake the game.
constexpr std::chrono::milliseconds AHEAD_MARGIN{2};
/// The game goes on while it is minimised, but nobody is watching.
constexpr std::chrono::microseconds MINIMIZED_FRAME_TIME{1'000'000 / 10};
/// The share of the desktop's height that a new window takes, which leaves room for its title bar.
constexpr float DESKTOP_SHARE = 0.9f;
constexpr SDL_Point MIN_WINDOW_SIZE{180, 320};

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

void StartVideo() {
  // Left to itself, SDL falls back on a driver that shows nothing.
  if (!IsSet("SDL_VIDEODRIVER")) {
    const bool hasX11 = IsSet("DISPLAY");
    const bool hasWayland = IsSet("WAYLAND_DISPLAY");
    if (!hasX11 && !hasWayland) throw std::runtime_error("Cannot open a window: there is no display");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, !hasWayland ? "x11" : hasX11 ? "x11,wayland" : "wayland");
  }
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("Cannot open a window: the display does not answer (") +
                             SDL_GetError() + ")");
  }
}

}  // namespace

std::shared_ptr<SDL_Window> OpenGameWindow(const std::string& title) {
  StartVideo();
  SDL_Rect desktop{.h = static_cast<int>(Screen::MIN_HEIGHT / 2)};
  SDL_GetDisplayUsableBounds(0, &desktop);
  // A whole number of steps of 9 by 16 leaves no bars.
  const int steps = static_cast<int>(std::min(desktop.h * DESKTOP_SHARE, Screen::MIN_HEIGHT)) / 16;
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, steps * 9, steps * 16,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window, MIN_WINDOW_SIZE.x, MIN_WINDOW_SIZE.y);
  return {window, [](SDL_Window* closing) {
            SDL_DestroyWindow(closing);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
          }};
}

bool Window::ShowError(const std::string& title, const std::string& line) {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), line.c_str(), nullptr) == 0;
}

Window::Window(const std::string& title)
    : window(OpenGameWindow(title)), presenter(Presenter::Open(window.get())) {
  // What covers another hides it only once the window draws its picture.
  builder.isReady = [this](const Surface& surface) { return presenter->IsReady(surface); };
  // What the window has made for itself is not made ahead again.
  Service<ScreensAhead>().isHeld = [this](const Texture& texture) { return presenter->Holds(texture); };
  FitViewport();
  Service<Speakers>().Open();
  Service<Device>().browser = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Console::Warning(std::string("Cannot open a link: ") + SDL_GetError());
  };
}

Window::~Window() {
  if (!Engine::IsRunning()) return;
  if (ScreensAhead* ahead = FindService<ScreensAhead>()) ahead->isHeld = nullptr;
}

void Window::SetIcon(const Sprite& sprite) {
  Bitmap page = sprite.texture->decode();
  const Vec2 pageSize{static_cast<float>(page.width), static_cast<float>(page.height)};
  const Vec2 corner = sprite.uv.min * pageSize;
  const Vec2 size = sprite.uv.Size() * pageSize;
  constexpr int PIXEL_BYTES = SDL_BYTESPERPIXEL(SDL_PIXELFORMAT_RGBA32);
  std::uint8_t* first =
      &page.pixels[(std::lround(corner.y) * page.width + std::lround(corner.x)) * PIXEL_BYTES];
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(first, std::lround(size.x), std::lround(size.y), 32,
                                                         page.width * PIXEL_BYTES, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window.get(), part);
  SDL_FreeSurface(part);
}

void Window::Run() {
  Engine& engine = Engine::Current();
  Clock::time_point lastFrame = Clock::now();
  Clock::time_point nextFrame = lastFrame;
  while (!engine.IsQuitting()) {
    RunFrame([&] {
      const Clock::time_point now = Clock::now();
      engine.Step(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count());
    });

    // A late frame is not made up for. So on a display of 60 Hz, waiting for the refresh alone sets the pace.
    nextFrame = std::max(nextFrame + (isMinimized ? MINIMIZED_FRAME_TIME : FRAME_TIME), Clock::now());
    WaitUntil(nextFrame);
  }
}

void Window::WaitUntil(std::chrono::steady_clock::time_point nextFrame) {
  Service<WorkAhead>().RunUntil(nextFrame - AHEAD_MARGIN);
  lateAhead = std::max(Clock::now() - nextFrame, Clock::duration{});
  std::this_thread::sleep_until(nextFrame);
}

FrameCost Window::RunFrame(const std::function<void()>& step) {
  const Clock::time_point start = Clock::now();
  TakeEvents();
  const Clock::time_point taken = Clock::now();
  step();
  UpdateTextInput();
  const Clock::time_point stepped = Clock::now();
  presenter->TakeCost();
  building = {};
  Compose();
  Present();
  FrameCost cost = presenter->TakeCost();
  cost.events = taken - start;
  cost.step = stepped - taken;
  cost.build = building;
  cost.ahead = std::exchange(lateAhead, {});
  if (cost.Total() > SLOW_FRAME) Console::Info("A slow frame, " + cost.Describe());
  return cost;
}

void Window::TakeEvents() {
  if (!std::exchange(isShown, true)) SDL_ShowWindow(window.get());
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  FitViewport();
}

void Window::FitViewport() {
  viewport = Viewport::Fit(presenter->Size());
  Screen::SetHeight(viewport.screenHeight);
}

bool Window::Compose() {
  isComposed = false;
  if (isMinimized) return false;
  const Clock::time_point now = Clock::now();
  // Until the first picture there is nothing to keep moving, and doing all at once is quickest.
  const bool isRepaint = std::exchange(needsRepaint, false);
  if (isRepaint) presenter->Repaint();
  const bool mustShow = isRepaint || !hasShown;
  Fonts& fonts = Service<Fonts>();
  fonts.SetDeadline(mustShow ? std::nullopt : std::optional(now + GLYPH_TIME));
  const Vec2 size = viewport.pixels.Size();
  const DrawList& list = builder.Build(static_cast<int>(size.x), static_cast<int>(size.y));
  building += Clock::now() - now;
  const bool lacksGlyphs = fonts.IsBehind();
  fonts.SetDeadline(std::nullopt);
  // A frame that is still on its way to the window, or whose textures are still to be made, is composed
  // again although it has not changed.
  const bool hasChanged = mustShow || waitingSince || builder.HasChanged();
  if (!hasChanged && !presenter->IsBehind()) return false;

  if (presenter->Prepare(list, mustShow) && !lacksGlyphs) {
    waitingSince.reset();
  } else {
    if (!waitingSince) waitingSince = now;
    if (now - *waitingSince <= MAX_HOLD) return false;
  }
  hasShown = true;
  isComposed = true;
  return hasChanged;
}

void Window::Present() {
  if (isComposed) presenter->Present(builder.Last(), viewport.pixels.min);
}

}  // namespace velmora
