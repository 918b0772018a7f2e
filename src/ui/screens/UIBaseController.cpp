/*
 * Makes, shows, hides and finally destroys the window of one screen. A running timeoutRoutine
 * doubles as the sign that the window is hidden and waiting to be destroyed; ShowWindow stops it
 * and reuses the window.
 */
#include "ui/screens/UIBaseController.h"

#include "core/log/MainLogger.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "ui/screens/UIManager.h"

namespace velmora {

void UIBaseController::Describe(Fields& fields) {
  fields.Required("window", windowPrefabPath);
  fields.Optional("type", Type);
  fields.Optional("removeWindow", removeWindow);
}

void UIBaseController::Init(Node& parent) {
  parentTransform = parent;
  OnInit();
}

bool UIBaseController::ShowWindow() {
  const bool isNew = !windowInstance;
  if (isNew) windowInstance = Instantiate<UIBaseWindow>(windowPrefabPath, *parentTransform);
  if (!windowInstance) {
    MainLogger::Log(LogErrorType::NotCriticalError, "Can't create field with reference " + windowPrefabPath);
    return false;
  }
  timeoutRoutine.Stop();

  // A hook may leave the screen again.
  const Ref<UIBaseWindow> window = windowInstance;
  // The screen was left if its window is gone or replaced, or if hiding it has started the timer
  // again. That only works because the timer was stopped above.
  const auto isLeft = [&] { return windowInstance != window || timeoutRoutine.IsRunning(); };
  OnStartShowWindow();
  if (isNew && !isLeft()) InitWindow(window->GetNode());
  // Still a success: the window was made, and the hook chose to leave.
  if (isLeft()) return true;
  window->SetActive(true);
  OnWindowShowen();
  if (!isLeft()) window->Refresh();
  return true;
}

void UIBaseController::DiscardWindow() {
  if (!windowInstance) return;
  timeoutRoutine.Stop();
  OnHideWindow();
  DestroyWindow();
}

void UIBaseController::HideWindow() {
  // A running timer means that it is already hidden, so the hooks do not run twice.
  if (!windowInstance || timeoutRoutine.IsRunning()) return;
  OnHideWindow();
  // The hook may have discarded the window.
  if (!windowInstance) return;
  windowInstance->SetActive(false);
  if (removeWindow) {
    DestroyWindow();
  } else if (!timeoutRoutine.IsRunning()) {
    timeoutRoutine = StartRoutine(StartWindowDestroyTimeout());
  }
}

void UIBaseController::RefreshWindow() {
  if (windowInstance) windowInstance->Refresh();
}

bool UIBaseController::IsShow() const { return windowInstance && windowInstance->IsActive(); }

void UIBaseController::OnStartShowWindow() { UIManager::Instance().WindowsAndPopups.Push(*windowInstance); }

void UIBaseController::OnHideWindow() { UIManager::Instance().WindowsAndPopups.Remove(*windowInstance); }

Routine UIBaseController::StartWindowDestroyTimeout() {
  co_await Seconds(DESTROY_TIMEOUT);
  DestroyWindow();
}

// The hook runs while windowInstance is still set; the reference is then cleared before the node
// goes.
void UIBaseController::DestroyWindow() {
  OnDestroyWindow();
  if (const Ref<UIBaseWindow> window = std::exchange(windowInstance, {})) window->GetNode().Destroy();
}

}  // namespace velmora
