#pragma once

#include "engine/ui/Button.h"

namespace velmora {

/// A button that flips between on and off, and shows one of two nodes accordingly.
class Toggle : public Button {
 public:
  Event<bool> OnChanged;

  bool IsOn() const { return isOn; }
  /// Raises `OnChanged` when that is a change.
  void SetOn(bool value);

  void Describe(Fields& fields) override;

 private:
  void Act() override { SetOn(!isOn); }
  void ShowState();

  Ref<Node> on;
  Ref<Node> off;
  bool isOn = false;
};

}  // namespace velmora
