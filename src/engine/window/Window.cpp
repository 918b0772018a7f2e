#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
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
/// A frame is held back for its new glyphs and pictures no longer than this from the start of the frame that
/// made the change, so that a screen mostly comes whole, and still reaches the window within two refreshes,
/// the second left for drawing it. It is looked at again in the wait for the next frame, and goes as soon as
/// they are ready, or at this time with what is ready: the rest appears when it is, as downloads do. Neither
/// a stream of new ones nor a slow machine can hold the screen still or the loop up.
constexpr std::chrono::milliseconds MAX_HOLD{16};
/// How often the wait between frames looks whether a frame held back may go.
constexpr std::chrono::milliseconds HELD_LOOK{1};
/// So many changes that have reached the window are kept for `TakeArrivals`.
constexpr std::size_t KEPT_ARRIVALS = 256;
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
  const std::size_t shown = arrived.size();
  const Clock::time_point aheadEnd = nextFrame - AHEAD_MARGIN;
  const auto catchUp = [&] {
    presenter->ShowDrawn({});
    if (IsHeld()) {
      Compose();
      Present();
    }
    NoteShown();
  };
  Service<WorkAhead>().RunUntil(aheadEnd, catchUp);
  // A frame held back goes as soon as what it waits for is ready, or it may wait no longer.
  while (IsHeld() && Clock::now() < aheadEnd) {
    std::this_thread::sleep_for(HELD_LOOK);
    catchUp();
  }
  lateAhead = std::max(Clock::now() - nextFrame, Clock::duration{});
  presenter->ShowDrawn(nextFrame);
  NoteShown();
  LogSlowArrivals(shown);
  std::this_thread::sleep_until(nextFrame);
}

FrameCost Window::RunFrame(const std::function<void()>& step) {
  TakeEvents();
  const std::size_t shown = arrived.size();
  const Clock::time_point start = frameStart;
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
  // Those that reached the window in this frame came through it too.
  for (auto reached = arrived.begin() + static_cast<std::ptrdiff_t>(shown); reached != arrived.end();
       ++reached) {
    reached->cost += cost;
    ++reached->frames;
  }
  for (Arriving& change : arriving) {
    change.arrival.cost += cost;
    ++change.arrival.frames;
  }
  LogSlowArrivals(shown);
  return cost;
}

void Window::LogSlowArrivals(std::size_t from) const {
  for (std::size_t i = from; i < arrived.size(); ++i) {
    if (arrived[i].total > SLOW_FRAME) Console::Info("A slow frame, " + arrived[i].Describe());
  }
}

void Window::NoteHold(const DrawList& list, bool lacksGlyphs, bool lacksPictures) {
  const Clock::time_point now = Clock::now();
  for (Arriving& change : arriving) {
    if (change.frame) continue;
    if (!change.heldSince) change.heldSince = now;
    change.arrival.isHeldForGlyphs = change.arrival.isHeldForGlyphs || lacksGlyphs;
    if (!lacksPictures) continue;
    std::vector<std::pair<int, int>>& pictures = change.arrival.heldForPictures;
    std::vector<const Texture*> seen;
    pictures.clear();
    for (const DrawList::Batch& batch : list.Batches()) {
      const Texture* texture = batch.surface.texture.get();
      if (!texture || presenter->IsReady(batch.surface) || std::ranges::find(seen, texture) != seen.end())
        continue;
      seen.push_back(texture);
      pictures.emplace_back(texture->width, texture->height);
    }
  }
}

void Window::NoteShown() {
  const std::uint64_t shown = presenter->ShownFrame();
  std::erase_if(arriving, [&](Arriving& change) {
    if (!change.frame || change.frame > shown) return false;
    change.arrival.total = presenter->ShownAt() - change.arrival.since;
    change.arrival.drawing = presenter->ShownDrawing();
    arrived.push_back(std::move(change.arrival));
    return true;
  });
}

void Window::TakeEvents() {
  frameStart = Clock::now();
  if (arrived.size() > KEPT_ARRIVALS) arrived.erase(arrived.begin(), arrived.end() - KEPT_ARRIVALS / 2);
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
  const bool isNew = mustShow || builder.HasChanged();
  const bool hasChanged = isNew || waitingSince;
  if (isNew) {
    if (arriving.empty() || arriving.back().frame) arriving.emplace_back().arrival.since = frameStart;
    arriving.back().arrival.newest = frameStart;
  }
  if (!hasChanged && !presenter->IsBehind()) return false;

  const bool hasPictures = presenter->Prepare(list, mustShow);
  if (hasPictures && !lacksGlyphs) {
    waitingSince.reset();
  } else {
    if (!waitingSince) waitingSince = now;
    NoteHold(list, lacksGlyphs, !hasPictures);
    const auto waiting = std::ranges::find(arriving, std::uint64_t{0}, &Arriving::frame);
    // Once a frame has been shown without what it lacks, the frames after it are not held for that either.
    const Clock::time_point since =
        waiting != arriving.end() ? std::min(waiting->arrival.since, *waitingSince) : *waitingSince;
    if (now - since <= MAX_HOLD) return false;
    for (Arriving& change : arriving) change.arrival.isWhole = change.arrival.isWhole && change.frame != 0;
  }
  hasShown = true;
  isComposed = true;
  return hasChanged;
}

void Window::Present() {
  if (!isComposed) {
    // The frame before may have been drawn meanwhile.
    presenter->ShowDrawn({});
    return NoteShown();
  }
  presenter->Present(builder.Last(), viewport.pixels.min);
  const Clock::time_point now = Clock::now();
  for (Arriving& change : arriving) {
    if (change.frame) continue;
    change.frame = presenter->GivenFrames();
    if (change.heldSince) change.arrival.held = now - *change.heldSince;
  }
  NoteShown();
}

}  // namespace velmora
