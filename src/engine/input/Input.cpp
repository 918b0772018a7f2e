/*
 * Keeps fed input as closures in one queue until Deliver runs them in the order they came. Pointer
 * input goes to the router; text and edit keys are raised as events. The three flags are cleared
 * before the queue runs, so they tell of one delivery.
 */
#include "engine/input/Input.h"

#include "engine/input/Answering.h"
#include "engine/input/PointerRouter.h"

namespace velmora {

Input::Input() : router(std::make_unique<PointerRouter>()) {}
Input::~Input() = default;

void Input::PointerDown(Vec2 position) {
  pending.push_back([this, position] {
    wasPressed = true;
    router->Press(position);
  });
}

void Input::PointerMove(Vec2 position) {
  pending.push_back([this, position] { router->Move(position); });
}

void Input::PointerUp(Vec2 position) {
  pending.push_back([this, position] {
    // Read before Release, which ends the press. A release with no press under way does not count,
    // nor does it clear an earlier one.
    wasReleased |= router->IsDown();
    router->Release(position);
  });
}

void Input::Wheel(float notches) {
  pending.push_back([this, notches] { router->Wheel(notches); });
}

void Input::Back() {
  pending.push_back([this] { wasBackReleased = true; });
}

void Input::Type(std::string text) {
  pending.push_back([this, text = std::move(text)] {
    const Answering answering(Answering::Key{"typing"});
    OnText.Raise(text);
  });
}

void Input::PressKey(EditKey key) {
  pending.push_back([this, key] {
    const Answering answering(Answering::Key{"editing"});
    OnEditKey.Raise(key);
  });
}

Vec2 Input::PointerPosition() const { return router->Position(); }
bool Input::IsPointerDown() const { return router->IsDown(); }
Node* Input::PressedNode() const { return router->PressedNode(); }
bool Input::WasPressedOutside(const Node& node, double seconds) const {
  return router->WasPressedOutside(node, seconds);
}

void Input::Deliver() {
  wasPressed = wasReleased = wasBackReleased = false;
  if (pending.empty() && router->IsDown()) router->RefreshHover();
  // The queue is emptied first, so input fed by a handler waits for the next delivery and cannot
  // disturb this loop.
  for (const auto& deliver : std::exchange(pending, {})) deliver();
}

}  // namespace velmora
