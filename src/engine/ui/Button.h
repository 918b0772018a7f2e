#pragma once

#include "engine/base/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/tween/Tween.h"

namespace velmora {

/// Makes its node something to tap. It gives way under the pointer and is greyed while it is not
/// interactable. A disabled one keeps its look. Either way a button that does not respond swallows the tap.
class Button : public Component, public PointerHandler {
 public:
  Event<> OnClick;
  Event<> OnDown;
  /// Raised after `OnClick` of any button, which is how the game gives them their sounds.
  static Event<Button&>& OnAnyClick();

  bool IsInteractable() const { return isInteractable; }
  void SetInteractable(bool interactable);
  /// Live and interactable.
  bool Responds() const { return IsLive() && isInteractable; }
  /// Does what a tap does.
  void Click();

  void Describe(Fields& fields) override;

  /// For the handlers of `OnAnyClick`: the id of a sound in place of the usual one; empty for silence.
  std::optional<std::string> sound;
  bool springs = true;
  bool greys = true;
  /// What springs and is greyed, when that is not the button's own node.
  Ref<Node> lookNode;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  /// What a derived widget does on a click, ahead of `OnClick`.
  virtual void Act() {}

 private:
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { Release(); }
  void OnPointerClick(const PointerEvent&) override { Click(); }
  void OnClickCancelled(const PointerEvent&) override { Release(); }
  bool ListensWhileDisabled() const override { return true; }

  Node& Look() const { return lookNode ? *lookNode : GetNode(); }
  void Release();
  void SpringTo(float target, float seconds, Ease ease);
  void SetSquash(float value);

  bool isInteractable = true;
  bool isHeld = false;
  Tween spring;
  /// The factor on the look's scale, that scale without it, and the product as it was last set.
  float squash = 1;
  Vec2 restScale;
  Vec2 squashedScale;
};

}  // namespace velmora
