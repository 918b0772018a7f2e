#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/draw/DrawList.h"
#include "engine/window/FrameCost.h"

struct SDL_Window;

namespace velmora {

/// Shows draw lists in a window, drawing again only what has changed since the frame before. There are two
/// routes: a graphics card draws into a kept texture, which is then shown whole (`CardPresenter`); where the
/// card is one in software, or there is none, the rasterizer draws into a kept picture, and only the
/// rectangles that changed are brought to the window (`ProcessorPresenter`), since a whole pass costs as
/// much there as the game's own drawing.
class Presenter {
 public:
  using Clock = std::chrono::steady_clock;

  /// Names the route, for measuring one against the other: "card" or "processor".
  static constexpr char ROUTE_VARIABLE[] = "VELMORA_RENDERER";

  /// Chooses the route for a window, unless `ROUTE_VARIABLE` names one. Throws when the window cannot be
  /// drawn in.
  static std::unique_ptr<Presenter> Open(SDL_Window* window);

  virtual ~Presenter() = default;

  /// The window's size in real pixels.
  virtual Vec2 Size() const = 0;
  /// Makes the textures that the frame lacks. Large new pictures are decoded on other threads and uploaded
  /// over several calls, so the frame may have to wait for them: false until it is ready. One that must be
  /// shown at once waits for them all.
  virtual bool Prepare(const DrawList& list, bool mustShow) = 0;
  /// Whether a surface has been prepared, so that a frame shown now draws it.
  virtual bool IsReady(const Surface& surface) const = 0;
  /// Whether it keeps some surface of a texture, or is making one, so that its picture need not be made
  /// ahead.
  virtual bool Holds(const Texture& texture) const = 0;
  /// Shows a prepared frame with its top left at a pixel, and bars round it. Each call is given a number,
  /// counted from 1, by which `ShownFrame` tells when it has reached the window.
  virtual void Present(const DrawList& list, Vec2 corner) = 0;
  /// Brings a frame that is drawn elsewhere to the window as soon as it is drawn, waiting for that until
  /// `until` at most, without taking another: between frames, and while the newest frame is held back.
  virtual void ShowDrawn(Clock::time_point until) { (void)until; }
  /// Makes the next frame whole, for when the window has lost its picture.
  virtual void Repaint() = 0;
  /// For when the device has lost its textures.
  virtual void ForgetTextures() = 0;
  /// Whether a frame is still being drawn elsewhere, or its textures are still to be made, so that `Prepare`
  /// and `Present` must be called again although the frame has not changed.
  virtual bool IsBehind() const { return false; }

  /// What `Prepare` and `Present` have taken since the last call: decoding, upload, drawing and present.
  FrameCost TakeCost() { return std::exchange(cost, {}); }

  /// How many frames `Present` has been given.
  std::uint64_t GivenFrames() const { return given; }
  /// The number of the last frame that has reached the window, or of one equal to it, and when it did.
  std::uint64_t ShownFrame() const { return shown; }
  Clock::time_point ShownAt() const { return shownAt; }
  /// What drawing that frame took elsewhere, from when it was handed over to when it was done.
  Clock::duration ShownDrawing() const { return shownDrawing; }

 protected:
  /// What uploading may take of a frame. The rest of a picture waits for the next.
  static constexpr std::chrono::milliseconds UPLOAD_TIME{6};
  /// The colour of the bars round a frame of another shape than the window's.
  static constexpr std::uint8_t BAR_RED = 24, BAR_GREEN = 14, BAR_BLUE = 36;

  /// Counts a frame given to `Present`, and gives its number.
  std::uint64_t Give() { return ++given; }
  void MarkShown(std::uint64_t frame, Clock::duration drawing = {}) {
    shown = frame;
    shownAt = Clock::now();
    shownDrawing = drawing;
  }

  FrameCost cost;

 private:
  std::uint64_t given = 0;
  std::uint64_t shown = 0;
  Clock::time_point shownAt;
  Clock::duration shownDrawing{};
};

}  // namespace velmora
