#pragma once

#include <deque>

#include "engine/input/PointerHandler.h"

namespace velmora {

/// Turns the pointer's presses and moves into the events of `PointerHandler`.
class PointerRouter {
 public:
  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release(Vec2 point);
  void Wheel(float notches);
  /// Notices what has moved under a pointer that is held still.
  void RefreshHover();

  Vec2 Position() const { return position; }
  bool IsDown() const { return isDown; }
  Node* PressedNode() const { return pressed.Get(); }
  /// Whether a press before the one being delivered hit nothing at or below `node`, and was let go within the
  /// last `seconds` of real time or in the frame before this one, however long that took. Presses are
  /// remembered for `PRESS_MEMORY_SECONDS`.
  bool WasPressedOutside(const Node& node, double seconds) const;
  static constexpr double PRESS_MEMORY_SECONDS = 2;
  /// A finger trembles: a press is no drag until it has moved this far.
  static constexpr float DRAG_THRESHOLD = 18;

 private:
  PointerEvent MakeEvent(Vec2 delta = {}) const;
  /// Ends the press; with `mayClick` false, as a press that was never released on anything.
  void LetGo(Vec2 point, bool mayClick);
  /// Notes whether the pointer, where it is now, has been drawn off what took the press.
  void NoteStraying();
  void Hover(Node* node);
  void BeginDrag();

  Vec2 position;
  Vec2 pressPosition;
  bool isDown = false;
  bool hasLeftPressPoint = false;
  bool isClickCancelled = false;
  bool hasStrayed = false;
  /// What the press hit, the node that took it, and the one that took the drag.
  Ref<Node> pressed;
  Ref<Node> pressTaker;
  Ref<Node> dragTaker;
  /// The node under the pointer, and all above it.
  std::vector<Ref<Node>> hovered;
  /// What a press hit, and when it was let go; until then, when it began.
  struct PastPress {
    double at;
    long frame;
    Ref<Node> hit;
  };
  /// The presses of the last `PRESS_MEMORY_SECONDS`, the newest last.
  std::deque<PastPress> pastPresses;
};

}  // namespace velmora
