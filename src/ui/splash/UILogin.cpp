/*
 * Shows a login form and answers a press on its button with a line of status text, which names the
 * first empty field or asks the user to wait.
 */
#include "ui/splash/UILogin.h"

#include "engine/base/Console.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"

namespace velmora {

void UILoginController::InitWindow(Node& windowNode) { windowNode.Get<UILoginWindow>()->Init(); }

void UILoginWindow::Describe(Fields& fields) {
  fields.Required("loginField", loginField);
  fields.Required("passwordField", passwordField);
  fields.Required("loginButton", loginButton);
  fields.Required("statusText", statusText);
  fields.Required("loadingMark", loadingMark);
}

void UILoginWindow::Init() {
  // The status line stays hidden until ShowStatus first has something to say.
  statusText->SetActive(false);
  loadingMark->SetActive(false);
  loginButton->OnClick.Replace(this, &UILoginWindow::OnLoginClick);
}

void UILoginWindow::ShowPreviousWindow() { Console::Info("Login"); }

void UILoginWindow::OnLoginClick() {
  // The login is checked first, so with both fields empty only the login is asked for.
  if (loginField->GetText().empty()) return ShowStatus("Enter login", "red");
  if (passwordField->GetText().empty()) return ShowStatus("Enter password", "red");
  loadingMark->SetActive(true);
  ShowStatus("Wait... Loading...", "green");
}

// Takes the colour as a name, which ThemeColor turns into the actual one.
void UILoginWindow::ShowStatus(const char* text, const char* themeColor) {
  statusText->SetActive(true);
  statusText->SetText(text);
  statusText->color = ThemeColor(themeColor);
}

}  // namespace velmora
