/*
 * Opens and closes screens by the type of their controller, keeping one main screen and a list of
 * additional ones. Show swaps the main screen, opens the window through OpenWindow and, when that
 * fails, hands over to RecoverFrom, which returns to a screen that works. Each frame it also fits
 * the safe area and passes the back key to WindowsAndPopups. Init has to run first, since it
 * creates the controllers that the lookups search.
 */
#include "ui/screens/UIManager.h"

#include "core/Areas.h"
#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "engine/Engine.h"
#include "engine/base/ScopeExit.h"
#include "engine/input/Answering.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {

void UIManager::Describe(Fields& fields) {
  fields.Required("controllers", ControllersPrefab);
  fields.Required("popupManager", PopupManager);
  fields.Required("serverWaiting", serverWaiting);
  fields.Required("lockedSprite", lockedSprite);
  fields.Required("safeArea", safeAreaRect);
}

void UIManager::Init(bool force) {
  if (isInited && !force) return;
  PopupManager->Init(force);
  controllers.clear();
  currentAdditionalControllers.clear();
  // Hidden windows go with their controllers, and so does a lock that nobody is left to lift.
  safeAreaRect->DestroyChildren();
  LockUI(false);

  const Ref<Node> host = Instantiate(ControllersPrefab, *safeAreaRect);
  for (const Ref<UIBaseController>& controller : host->GetAllBelow<UIBaseController>()) {
    UIBaseController& added = *controller;
    // One controller per type: a second would never be found, as Find returns the first.
    if (Find(typeid(added))) continue;
    added.Init(*safeAreaRect);
    controllers.push_back(controller);
  }
  isInited = true;
}

// Compares the exact dynamic type, so asking for a base class does not find a controller derived
// from it.
UIBaseController* UIManager::Find(const std::type_info& type) const {
  for (const Ref<UIBaseController>& held : controllers) {
    UIBaseController* controller = held.Get();
    if (controller && typeid(*controller) == type) return controller;
  }
  return nullptr;
}

UIBaseController* UIManager::Require(const std::type_info& type) const {
  UIBaseController* controller = Find(type);
  if (!controller)
    MainLogger::LogFormat(LogErrorType::CriticalError, "Controller {0} does not found", TypeName(type));
  return controller;
}

void UIManager::Show(const std::type_info& type) {
  UIBaseController* controller = Require(type);
  if (!controller) return;
  // Remembered before it is replaced below, as recovery may have to return to it.
  const Ref<UIBaseController> previous = currentMainController;
  if (controller->Type == UIWindowType::Main) {
    if (currentMainController && currentMainController != controller) currentMainController->HideWindow();
    currentMainController = controller;
  } else if (std::ranges::count(currentAdditionalControllers, Ref<UIBaseController>(controller)) == 0) {
    currentAdditionalControllers.push_back(controller);
  }
  if (!OpenWindow(*controller)) return RecoverFrom(*controller, previous);
  // A success ends the memory of the last failure, except during recovery, where the screen that
  // comes back would wipe what isAgain needs.
  if (!isRecovering) lastFailure = {};
  OnWindowShow.Raise(*controller);
}

bool UIManager::OpenWindow(UIBaseController& controller) {
  // An exception may be reported further down without reaching this catch. If the count stood at 7
  // before and is 8 after, the opening failed even though ShowWindow returned true.
  const int failures = Engine::Current().console.reportedExceptions;
  bool isMade = false;
  try {
    isMade = controller.ShowWindow();
  } catch (...) {
    ReportException();
  }
  return isMade && Engine::Current().console.reportedExceptions == failures;
}

void UIManager::RecoverFrom(UIBaseController& failed, const Ref<UIBaseController>& previous) {
  // A half-made screen would stay empty, and its back key would fail again.
  failed.DiscardWindow();
  std::erase(currentAdditionalControllers, Ref<UIBaseController>(&failed));
  if (currentMainController == &failed) currentMainController = nullptr;
  // When the way back fails as well, that screen is only discarded; recovering from within a
  // recovery could go round forever.
  if (std::exchange(isRecovering, true)) return;
  // The way back may throw too, and recovery has to be there for the next failure all the same.
  const ScopeExit recovered([this] { isRecovering = false; });

  // The screen that the failed one was to cover, or else the one that it replaced.
  const Ref<UIBaseController> back = currentMainController ? currentMainController : previous;
  // The way on from the screen that came back may be the failing one alone, as the outfit screen's is.
  const bool isAgain = lastFailure.first == &failed && back && lastFailure.second == back.Get();
  if (!back || back == &failed || isAgain) {
    lastFailure = {};
    ShowMainWindow();
  } else {
    lastFailure = {&failed, back};
    // Below a failed additional screen the main one is usually still visible and needs no second
    // show.
    if (!back->IsShow()) {
      const UIBaseController& shown = *back;
      Show(typeid(shown));
    }
  }
  Tooltips().ShowFloatingTooltip(Locale::Get("screen_not_opened_tooltip"));
}

void UIManager::Hide(const std::type_info& type) {
  UIBaseController* controller = Require(type);
  if (!controller) return;
  std::erase(currentAdditionalControllers, controller);
  controller->HideWindow();
  OnWindowHide.Raise(*controller);
}

void UIManager::ShowMainWindow() {
  HideAllWindows();
  Areas().MainMenu.Show(UIMainMenuButtonType::Map, std::nullopt);
}

void UIManager::HideAllWindows() {
  // Works on a copy, as the hooks run by HideWindow may change the list.
  for (const Ref<UIBaseController>& controller : std::vector(controllers)) {
    if (controller->IsShow()) controller->HideWindow();
  }
  // IsShow can be overridden, so the main screen is hidden whatever it says. If the loop has
  // already done it, HideWindow returns early.
  if (currentMainController) currentMainController->HideWindow();
  currentMainController = nullptr;
}

void UIManager::HideMainScreen() {
  // Cleared before hiding, so the hooks no longer see it as the current screen.
  const Ref<UIBaseController> controller = std::exchange(currentMainController, {});
  if (!controller) return;
  controller->HideWindow();
  OnWindowHide.Raise(*controller);
}

void UIManager::Refresh() {
  if (currentMainController) currentMainController->RefreshWindow();
  for (const Ref<UIBaseController>& controller : std::vector(currentAdditionalControllers))
    controller->RefreshWindow();
}

void UIManager::LockUI(bool isLocked) { lockedSprite->SetActive(isLocked); }

Vec2 UIManager::WorldToScreenPoint(Vec2 worldPoint) const {
  // Moves the origin to the middle: on a node 1000 wide, the viewport point (0.75, 0.5) becomes
  // (250, 0).
  return (Screen::WorldToViewport(worldPoint) - Vec2{0.5f, 0.5f}) * GetNode().Size();
}

void UIManager::OnFrame() {
  FollowSafeArea();
  // The back key does nothing while the blocker is up or the tutorial is unfinished.
  if (Service<Input>().WasBackReleased() && !IsLocked() && Areas().Tutorial.IsTutorialFullComplete()) {
    const Answering answering(Answering::Key{"back"});
    WindowsAndPopups.CloseTop();
  }
}

void UIManager::FollowSafeArea() {
  const Rect area = Screen::SafeArea();
  // Stores the new area and goes on only if it differs, so the anchors are not set every frame.
  if (std::exchange(lastSafeArea, area) == area) return;
  const Vec2 screen = Screen::Size();
  // Only the upper right anchor follows: on a screen of 1000 by 2000 with an area reaching (1000,
  // 1900), it becomes (1, 0.95).
  safeAreaRect->SetAnchors(safeAreaRect->AnchorMin(), {area.max.x / screen.x, area.max.y / screen.y});
}

}  // namespace velmora
