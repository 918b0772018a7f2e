/*
 * Ties the phone window to the menu's show and hide steps. It listens for changes of the main data
 * only from the moment the window is shown until it is hidden, so a hidden window is not refreshed
 * by them.
 */
#include "girls/phone/UIPhoneController.h"

#include "core/data/Session.h"
#include "engine/scene/Node.h"
#include "girls/phone/UIPhoneWindow.h"
#include "ui/widgets/UIAnimation.h"

namespace velmora {

void UIPhoneController::InitWindow(Node& windowNode) {
  window = windowNode.Get<UIPhoneWindow>();
  window->Init(*this);
  // The animation is optional, hence the checks before each use.
  animation = windowNode.GetBelow<UIAnimation>();
  if (animation) animation->Init();
}

void UIPhoneController::OnStartShowWindow() {
  UIBaseController::OnStartShowWindow();
  if (animation) animation->PlayAnimation(UIAnimationType::Showing);
}

void UIPhoneController::OnWindowShowen() {
  MainData().OnMainDataChanged.Replace(this, &UIPhoneController::RefreshWindow);
}

void UIPhoneController::OnHideWindow() {
  UIBaseController::OnHideWindow();
  MainData().OnMainDataChanged.Remove(this);
}

}  // namespace velmora
