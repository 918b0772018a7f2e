/*
 * Ties the quests window to the quest engine for as long as the screen is shown. The window is set
 * up first, the opening animation plays if there is one, and the event handlers are then attached
 * on showing and removed on hiding.
 */
#include "map/quests/UIQuestsController.h"

#include "map/quests/QuestManager.h"
#include "map/quests/UIQuestsWindow.h"
#include "ui/widgets/UIAnimation.h"

namespace velmora {

void UIQuestsController::InitWindow(Node& windowNode) {
  window = windowNode.Get<UIQuestsWindow>();
  window->Init(*this);
  animation = windowNode.GetBelow<UIAnimation>();
  if (animation) animation->Init();
}

void UIQuestsController::OnStartShowWindow() {
  UIBaseController::OnStartShowWindow();
  if (animation) animation->PlayAnimation(UIAnimationType::Showing);
}

void UIQuestsController::OnWindowShowen() {
  Quests().OnQuestsChanged.Replace(window.Get(), &UIQuestsWindow::Refresh);
  Quests().OnNewQuestTaken.Replace(window.Get(), &UIQuestsWindow::Refresh);
}

void UIQuestsController::OnHideWindow() {
  UIBaseController::OnHideWindow();
  // Both handlers are keyed by the window, so the same window must be passed here.
  Quests().OnQuestsChanged.Remove(window.Get());
  Quests().OnNewQuestTaken.Remove(window.Get());
}

}  // namespace velmora
