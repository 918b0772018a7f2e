/*
 * Plays the engine in fixed steps, moving the device's clock along with each frame. Input methods
 * hand an event to the input service and then run a frame to deliver it. Waiting methods alternate
 * between testing a condition and stepping, and throw with the visible texts when patience runs
 * out.
 */
#include "engine/testing/Driver.h"

#include "engine/Engine.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/draw/Rasterizer.h"
#include "engine/platform/Http.h"
#include "engine/scene/Screen.h"

namespace velmora {
namespace {

/// Kept between screenshots, so that a texture is decoded once.
struct Camera {
  FrameBuilder builder;
  Rasterizer rasterizer;
};

int FramesIn(float seconds) { return static_cast<int>(std::lround(seconds / Driver::FRAME_SECONDS)); }

}  // namespace

std::filesystem::path ScreenshotFolder() {
  if (const char* folder = std::getenv("VELMORA_SCREENS"); folder && *folder) return folder;
  // Goes up two levels on Linux: a program at /build/tests/run saves to /build/screens. An empty
  // variable counts as unset.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screens";
}

void Driver::Attach() {
  Service<Http>().waitsForReplies = true;
  // The lambda shares ownership of the clock, so copies of it keep working after the driver is
  // gone.
  Time().utcNow = [now = utcNow] { return now->load(); };
}

void Driver::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    SkipClock(FRAME_SECONDS);
    Engine::Current().Step(FRAME_SECONDS);
    OnStep.Raise();
  }
}

void Driver::Wait(float seconds) { Step(FramesIn(seconds)); }

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
  // The condition is tested before each frame, so one that already holds costs no time. A patience
  // of 10 s allows 600 frames and a last test after them; zero allows a single test.
  for (int framesLeft = FramesIn(patience); !condition(); --framesLeft) {
    if (framesLeft <= 0) Fail(Format("Gave up waiting for {0} after {1} s", what, patience));
    Step();
  }
}

Node& Driver::WaitFor(std::string_view path, float patience) {
  WaitUntil([&] { return IsShown(path); }, Format("\"{0}\"", path), patience);
  // No frame runs between the successful test and this lookup, so the node is still there.
  return *Find(path);
}

void Driver::WaitUntilGone(std::string_view path, float patience) {
  WaitUntil([&] { return !IsShown(path); }, Format("\"{0}\" to go", path), patience);
}

void Driver::WaitForText(std::string_view part, float patience) {
  WaitUntil([&] { return ShowsText(part); }, Format("the text \"{0}\"", part), patience);
}

void Driver::TapAt(Vec2 point) {
  Press(point);
  Release();
}

void Driver::Press(Vec2 point) {
  // Kept because `Release` takes no point and lifts the pointer wherever it was last pressed or
  // moved.
  pointer = point;
  Service<Input>().PointerDown(point);
  Step();
}

void Driver::MoveTo(Vec2 point) {
  pointer = point;
  Service<Input>().PointerMove(point);
  Step();
}

void Driver::Release() {
  Service<Input>().PointerUp(pointer);
  Step();
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
  Press(from);
  // Even a drag of zero seconds makes one move, and the last move lands on `to`. At 0.25 s there
  // are 15 moves, so 17 frames with the press and release.
  const int frames = std::max(FramesIn(seconds), 1);
  for (int frame = 1; frame <= frames; ++frame) MoveTo(Lerp(from, to, static_cast<float>(frame) / frames));
  Release();
}

void Driver::Wheel(Vec2 point, float notches) {
  // The wheel event carries no position, so the pointer has to be there a frame earlier.
  MoveTo(point);
  Service<Input>().Wheel(notches);
  Step();
}

void Driver::Type(std::string text) {
  Service<Input>().Type(std::move(text));
  Step();
}

void Driver::PressKey(EditKey key) {
  Service<Input>().PressKey(key);
  Step();
}

void Driver::Back() {
  Service<Input>().Back();
  Step();
}

Bitmap Driver::Capture(int width) const {
  Camera& camera = Service<Camera>();
  // Keeps the screen's proportions: where its height is twice `Screen::WIDTH`, a width of 540
  // gives 1080.
  const int height = static_cast<int>(std::lround(width * Screen::Size().y / Screen::WIDTH));
  return camera.rasterizer.Draw(camera.builder.Build(width, height));
}

std::filesystem::path Driver::Screenshot(std::string_view name, int width) const {
  const std::filesystem::path file = ScreenshotFolder() / (std::string(name) + ".png");
  SavePng(Capture(width), file);
  return file;
}

void Driver::Fail(const std::string& problem) const {
  std::string message = problem + ".\nTexts on the screen:";
  for (const std::string& text : Texts()) message += " \"" + text + "\"";
  throw DriverError(message);
}

}  // namespace velmora
