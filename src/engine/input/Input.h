#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace velmora {

class Node;
class PointerRouter;

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };

/// The one pointer, the back key and the keyboard: `Service<Input>()`. The window or a test feeds it at any
/// time, and the next frame delivers what was fed, in order. Positions are in screen units.
class Input {
 public:
  Input();
  ~Input();

  // Feeding.

  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  /// At the pointer's position; positive is away from the player.
  void Wheel(float notches);
  /// The back key was released.
  void Back();
  void Type(std::string text);
  void PressKey(EditKey key);

  // Polling. What "was" holds for the one frame that delivered it.

  Vec2 PointerPosition() const;
  bool IsPointerDown() const;
  bool WasPointerPressed() const { return wasPressed; }
  bool WasPointerReleased() const { return wasReleased; }
  bool WasBackReleased() const { return wasBackReleased; }
  /// What the last press hit, or null.
  Node* PressedNode() const;
  /// Whether an earlier press landed outside `node` within the last `seconds`, or in the frame before this
  /// one.
  bool WasPressedOutside(const Node& node, double seconds) const;
  /// Whether a text field is being edited.
  bool WantsText() const { return OnText.HasHandlers(); }

  Event<const std::string&> OnText;
  Event<EditKey> OnEditKey;

 private:
  friend class Engine;
  void Deliver();

  std::unique_ptr<PointerRouter> router;
  std::vector<std::function<void()>> pending;
  bool wasPressed = false;
  bool wasReleased = false;
  bool wasBackReleased = false;
};

}  // namespace velmora
