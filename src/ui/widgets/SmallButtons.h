#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/input/PointerHandler.h"

namespace velmora {

class Button;

/// Fires when the pointer goes down, not on the click.
class UICustomButton : public Component, public PointerHandler {
 public:
  Subscription AddListener(Callback<> action) { return callback.Add(std::move(action)); }
  void RemoveListener(Subscription listener) { callback.Remove(listener); }
  void RemoveAllListeners() { callback.Clear(); }

 private:
  /// A button on the same node that would swallow the tap swallows the press too.
  void OnPointerDown(const PointerEvent&) override;

  Event<> callback;
};

/// An on/off switch ("Prefabs/UI/ToggleButton").
class UIToggleButton : public Component {
 public:
  void Init(bool startState, Callback<bool> onChange);

  void Describe(Fields& fields) override;

 private:
  void SetState(bool isOn);

  Ref<Node> onImage;
  Ref<Node> offImage;
  Ref<Button> button;
  bool state = false;
};

/// Gives a button a sound of its own.
class UISoundButton : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  std::string soundId;
  Ref<Button> button;
};

}  // namespace velmora
