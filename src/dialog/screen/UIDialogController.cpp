/*
 * Ties a dialog window to the life of its screen: it is initialized with the stored stage key,
 * redrawn on session changes while shown, and released when destroyed.
 */
#include "dialog/screen/UIDialogController.h"

#include "core/data/Session.h"
#include "core/sound/SoundManager.h"
#include "dialog/screen/UIDialogWindow.h"

namespace velmora {

void UIDialogController::InitWindow(Node& windowNode) {
  window = windowNode.Get<UIDialogWindow>();
  window->Init(*this, dialogStageId);
}

void UIDialogController::OnWindowShowen() {
  MainData().OnMainDataChanged.Replace(&*window, &UIDialogWindow::Refresh);
}

void UIDialogController::OnHideWindow() {
  UIBaseController::OnHideWindow();
  SoundManager::Instance().ClearAmbient();
  if (window) MainData().OnMainDataChanged.Remove(&*window);
}

void UIDialogController::OnDestroyWindow() {
  // Emptying the member first means that OnHideWindow finds no window from here on.
  if (const Ref<UIDialogWindow> leaving = std::exchange(window, {})) leaving->Release();
}

}  // namespace velmora
