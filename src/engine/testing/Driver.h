#pragma once

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Event.h"
#include "engine/base/Format.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace velmora {

/// What a driver throws when the game does not do as expected.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Where screenshots go: the folder that `VELMORA_SCREENS` names, else screens/ beside the test programs.
std::filesystem::path ScreenshotFolder();

/// Plays the running engine as a player would, without a window and on a stepped clock.
///
/// A path is a node's name, or names such as "Shop/Buy", each anywhere below the one before. Only nodes that
/// are shown count, and "Row[2]" is the third of them. Points are in screen units, and times in seconds on
/// the engine's real clock.
class Text;

class Driver {
 public:
  static constexpr float FRAME_SECONDS = 1.f / 60;
  static constexpr float PATIENCE = 10;
  /// The device's clock at the start: 1 June 2025, 12:00 UTC.
  static constexpr double START_TIME = 1748779200;

  Driver() { Attach(); }

  /// Makes the running engine repeatable: each frame waits for the HTTP replies, and `Time().utcNow` follows
  /// the steps. That function may be copied to a server's thread. A later engine carries on with the clock.
  void Attach();

  // Time.

  void Step(int frames = 1);
  void Wait(float seconds);
  /// Raised after each frame that it runs, when the frame's layout is done and what it destroyed is gone.
  Event<> OnStep;
  /// Moves the device's clock without running a frame.
  void SkipClock(double seconds) { *utcNow += seconds; }
  /// Steps until the condition holds. `what` completes "Gave up waiting for ...".
  void WaitUntil(const std::function<bool()>& condition, std::string_view what = "a condition",
                 float patience = PATIENCE);
  Node& WaitFor(std::string_view path, float patience = PATIENCE);
  void WaitUntilGone(std::string_view path, float patience = PATIENCE);
  void WaitForText(std::string_view part, float patience = PATIENCE);
  /// Waits for a T on an active node: `driver.WaitFor<UIShopWindow>()`.
  template <class T>
  T& WaitFor(float patience = PATIENCE) {
    WaitUntil([&] { return Find<T>() != nullptr; }, TypeName(typeid(T)), patience);
    return *Find<T>();
  }

  // Acting. Each of these runs the frames that deliver it.

  /// Waits until the node is shown, uncovered, at rest and no longer holding off taps, scrolls it into view,
  /// and taps it. Of several that match, it takes the first that the pointer can reach.
  void Tap(std::string_view path, float patience = PATIENCE);
  void Tap(Node& node, float patience = PATIENCE);
  /// The same for the text that reads exactly so.
  void TapText(std::string_view text, float patience = PATIENCE);
  void TapAt(Vec2 point);
  void Press(Vec2 point);
  void MoveTo(Vec2 point);
  void Release();
  void Drag(Vec2 from, Vec2 to, float seconds = 0.25f);
  void Wheel(Vec2 point, float notches);
  void Type(std::string text);
  void PressKey(EditKey key);
  void Back();

  // Looking.

  std::vector<Node*> FindAll(std::string_view path) const;
  /// The first match, or null.
  Node* Find(std::string_view path) const;
  template <class T>
  T* Find() const {
    return Scene::Current().Root().GetBelow<T>();
  }
  bool IsShown(std::string_view path) const { return Find(path) != nullptr; }
  /// Whether a tap at this moment would reach it, without scrolling.
  bool CanTap(std::string_view path) const;
  static Vec2 CenterOf(const Node& node);

  /// The texts on the screen, covered or not, in the tree's order.
  std::vector<std::string> Texts() const;
  /// The same as components.
  static std::vector<const Text*> TextsInView();
  /// Whether `TextsInView` would hold it, for one who keeps the texts of a scene that has not changed.
  static bool IsTextInView(const Text& text);
  /// Where the letters of a text lie on the screen.
  static Rect InkOnScreen(const Text& text);
  /// Where a node lies on the screen.
  static Rect OnScreen(const Node& node);
  /// Whether one of them holds this part.
  bool ShowsText(std::string_view part) const;
  /// The first text on or below a node.
  std::string TextOf(std::string_view path) const;
  /// A line for each text on the screen that overflows its box or lacks a glyph, for each button that
  /// sticks out of the screen and cannot be scrolled in, and for each node that a layout placed past the
  /// edge of its holder, or that is laid out or written past the window's edge where no clip cuts it.
  std::vector<std::string> Problems() const;
  /// A line for each two texts on the screen whose letters lie over each other, on the same layer: a badge
  /// over a label, two lines that a layout let run into each other. What a clip cuts off does not count.
  std::vector<std::string> OverlappingTexts() const;
  /// A line for each text whose letters reach past the plate that they are written on: the nearest picture
  /// that holds the middle of its letters, on its own node or one above it, or drawn just before it beside
  /// one of those, as a button's face, a card or a ribbon is.
  std::vector<std::string> LettersOffPlates() const;
  /// A line for each picture drawn after a text, on its layer, that lies over its letters (an icon, a badge,
  /// a frame or a spark over a label), and for each text or picture drawn after a face, on its layer, that
  /// lies over it: what a picture marks with `KeptClear`, and the `faces` given, each in the world with the
  /// node that draws it. One that holds the whole of the letters or the face is a frame or a glaze round
  /// them. What a clip cuts off, or an opaque picture drawn after it hides, does not count.
  std::vector<std::string> DrawnOverWordsAndFaces(
      const std::vector<std::pair<const Node*, Rect>>& faces = {}) const;

  /// The screen as a window of this width would show it.
  Bitmap Capture(int width = SCREENSHOT_WIDTH) const;
  /// Saves that as `name`.png in $VELMORA_SCREENS, or else in screens/ beside the executable's folder.
  std::filesystem::path Screenshot(std::string_view name, int width = SCREENSHOT_WIDTH) const;

 private:
  static constexpr int SCREENSHOT_WIDTH = 540;

  void TapFirstOf(const std::function<std::vector<Node*>()>& find, std::string_view what, float patience);
  /// Throws the problem, with what is on the screen.
  [[noreturn]] void Fail(const std::string& problem) const;

  std::shared_ptr<std::atomic<double>> utcNow = std::make_shared<std::atomic<double>>(START_TIME);
  Vec2 pointer;
};

}  // namespace velmora
