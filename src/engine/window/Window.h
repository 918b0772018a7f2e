#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/draw/FrameBuilder.h"
#include "engine/window/FrameCost.h"
#include "engine/window/Presenter.h"
#include "engine/window/Viewport.h"

union SDL_Event;
struct SDL_WindowEvent;

namespace velmora {

/// Shows the running engine on the desktop, and gives it the pointer, the keys, the speakers and the browser.
///
///     Engine engine(options);
///     Window window("Title");
///     ...build the scene...
///     window.Run();
class Window {
 public:
  /// Throws, with one line for the player, when no window can be opened.
  explicit Window(const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetIcon(const Sprite& sprite);

  /// Shows one line in a box on the desktop, and returns when the player has closed it. Someone who started
  /// the program from the desktop sees nothing of what it writes. Without a display, as in the tests, it
  /// returns false at once.
  static bool ShowError(const std::string& title, const std::string& line);

  /// Steps and draws, sixty times a second, until the window is closed or the engine is asked to quit. What
  /// is left of each frame goes to the `WorkAhead`.
  void Run();

  /// One frame of that without the wait for the next: takes the events, runs `step`, and composes and
  /// presents the frame. Gives what each part took. A change that takes longer than `SLOW_FRAME` to reach the
  /// window is logged with what its way took (`FrameArrival`), as information.
  FrameCost RunFrame(const std::function<void()>& step);
  static constexpr std::chrono::milliseconds SLOW_FRAME{50};
  /// What the game's loop does between frames: the work ahead, while there is time, and then a sleep. A frame
  /// that the workers draw meanwhile reaches the window as soon as it is drawn. A piece that runs past
  /// `nextFrame` is counted in the next frame's cost.
  void WaitUntil(std::chrono::steady_clock::time_point nextFrame);
  /// The changes that have reached the window since the last call, the oldest first, each with what its way
  /// took. Only the latest few are kept for a caller that does not ask.
  std::vector<FrameArrival> TakeArrivals() { return std::exchange(arrived, {}); }

  // The parts of that, for whoever steps the engine by other means.

  /// Opens the window if it is not open yet, and passes on what the desktop and the player have done.
  void TakeEvents();
  /// Makes the frame, its glyphs and its textures ready. False when it is the picture composed before, or
  /// when the frame is held back: new glyphs and large new pictures may take a few frames, and the screen
  /// shows the last frame that was ready for a moment meanwhile. After that the frame is shown without
  /// them, and they appear when they are ready.
  bool Compose();
  /// Whether the frame composed last lacks glyphs or pictures that are on their way.
  bool IsWaiting() const { return waitingSince.has_value(); }
  /// Brings the frame that was composed last to the window, unless it is held back. A frame may reach the
  /// window only at a later call, since the processor draws while the game goes on, so a loop calls this
  /// after every `Compose`, whatever that gave.
  void Present();

 private:
  void FitViewport();
  /// Whether the newest frame is held back, and a change waits in it.
  bool IsHeld() const {
    return waitingSince && !isComposed && !isMinimized && !arriving.empty() && !arriving.back().frame;
  }
  /// Notes what holds back the frame of the changes not given to the presenter yet.
  void NoteHold(const DrawList& list, bool lacksGlyphs, bool lacksPictures);
  /// Moves the changes that have reached the window to `arrived`.
  void NoteShown();
  void LogSlowArrivals(std::size_t from) const;

  void Handle(const SDL_Event& event);
  void Handle(const SDL_WindowEvent& event);
  void SetFocus(bool value);
  void SetMinimized(bool value);
  void UpdateTextInput();
  Vec2 ToScreen(int x, int y) const;

  std::shared_ptr<SDL_Window> window;
  std::unique_ptr<Presenter> presenter;
  /// What making the draw lists has taken since the last frame that was run.
  FrameCost::Duration building{};
  /// How far the work ahead went past the time that the next frame was due.
  FrameCost::Duration lateAhead{};
  FrameBuilder builder;
  Viewport viewport;
  bool isShown = false;
  bool needsRepaint = true;
  bool hasShown = false;
  /// Whether the last frame composed is to be shown.
  bool isComposed = false;
  /// Since when the newest frame has waited for its glyphs and textures. The screen shows an older one.
  std::optional<std::chrono::steady_clock::time_point> waitingSince;
  /// When the frame of the loop that runs now began.
  std::chrono::steady_clock::time_point frameStart = std::chrono::steady_clock::now();
  /// A change on its way to the window: the number of the frame that first shows it, once it is given.
  struct Arriving {
    std::uint64_t frame = 0;
    std::optional<std::chrono::steady_clock::time_point> heldSince;
    FrameArrival arrival;
  };
  /// The oldest first.
  std::vector<Arriving> arriving;
  std::vector<FrameArrival> arrived;
  bool hasFocus = true;
  bool isMinimized = false;
  bool isPointerDown = false;
};

/// Opens a hidden window of the size that the game's opens at, with nothing in it yet. Throws as `Window`
/// does.
std::shared_ptr<SDL_Window> OpenGameWindow(const std::string& title);

}  // namespace velmora
