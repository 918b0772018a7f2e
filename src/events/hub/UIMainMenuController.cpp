/*
 * Holds the hub's current tab and map, and ties its window to the game data, the music and the
 * tutorial. InitWindow links the window, OnWindowShowen subscribes it to data changes and then
 * chooses between a tutorial and the automatic popups, and OnHideWindow ends the subscription.
 */
#include "events/hub/UIMainMenuController.h"

#include "core/data/Session.h"
#include "core/sound/SoundManager.h"
#include "events/hub/UIMainMenuWindow.h"
#include "map/town/UIMapWindow.h"
#include "map/tutorial/TutorialManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {

void UIMainMenuController::SendData(UIMainMenuButtonType /*tab*/, std::optional<velmora::MapType> map) {
  // Without a map the one shown last stays.
  if (map) MapType = *map;
  MenuButtonType = UIMainMenuButtonType::Map;
  SetMenuButton(MenuButtonType);
}

void UIMainMenuController::SetMenuButton(UIMainMenuButtonType tab) {
  if (window) window->ActivateSelectedMenuButton(tab);
}

void UIMainMenuController::PlayMapMusic() const {
  SoundManager::Instance().PlayMusic(MapType == MapType::DrovikEventMap ? "dungeon_event_map" : "map_theme");
}

void UIMainMenuController::InitWindow(Node& windowNode) {
  window = windowNode.Get<UIMainMenuWindow>();
  window->Init(*this);
}

void UIMainMenuController::OnWindowShowen() {
  MainData().OnMainDataChanged.Replace(window.Get(), &UIMainMenuWindow::Refresh);
  PlayMapMusic();
  MainData().InvokeMapReturn(MapType);

  const bool hasTutorial = Tutorials().HaveUncompletedTutorial();
  // Called with false as well, so a lock left by a finished tutorial is lifted.
  UIManager::Instance().LockUI(hasTutorial);
  if (hasTutorial) {
    Tutorials().LoadCurrentUncompletedTutorial();
  } else {
    window->ShowPromoOrEventsPopup();
  }
}

void UIMainMenuController::OnHideWindow() {
  UIBaseController::OnHideWindow();
  MainData().OnMainDataChanged.Remove(window.Get());
  SoundManager::Instance().ClearAmbient();
}

void UIMainMenuController::RefreshMap() {
  // Late callbacks, such as that of a purchase, can come when the window is already gone.
  if (window) window->GetUIMap().Refresh();
}

}  // namespace velmora
