#pragma once

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class TextInput;

/// A message to the game's support, with an address for the reply. It outlines the field that is not in
/// order.
class UIFeedbackPopup : public UIBasePopup {
 public:
  bool IsValidate() const { return HasMessage() && HasAddress(); }

  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnConfirmClick();
  bool HasMessage() const;
  bool HasAddress() const;
  void CheckMessage();
  void CheckAddress();
  void TintConfirmButton();

  Ref<TextInput> input;
  Ref<TextInput> emailInput;
  Ref<Node> inputOutline;
  Ref<Node> emailOutline;
  Ref<Button> confirmButton;
  Ref<Button> closeButton;
  Ref<Button> shadowButton;
};

}  // namespace velmora
