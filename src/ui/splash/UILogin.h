#pragma once

#include "ui/screens/UIBaseController.h"

namespace velmora {

class Button;
class Text;
class TextInput;

/// A form for a login and a password. It only checks that both are filled in; nothing is sent anywhere.
class UILoginWindow : public UIBaseWindow {
 public:
  void Init();
  void Refresh() override {}
  void ShowPreviousWindow() override;

  void Describe(Fields& fields) override;

 private:
  void OnLoginClick();
  void ShowStatus(const char* text, const char* themeColor);

  Ref<TextInput> loginField;
  Ref<TextInput> passwordField;
  Ref<Button> loginButton;
  Ref<Text> statusText;
  Ref<Node> loadingMark;
};

class UILoginController : public UIBaseController {
  void InitWindow(Node& windowNode) override;
};

}  // namespace velmora
