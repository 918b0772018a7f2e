/*
 * Runs the hub's screen and keeps the raised tab in step with the screen that is shown. A tap goes
 * through SelectTab, which records the tab on the controller and raises its button, and then
 * OpenTab, which shows the screen. Screens opened elsewhere arrive through FollowScreen, which
 * raises the tab and opens nothing. Data and language changes both lead to Refresh.
 */
#include "events/hub/UIMainMenuWindow.h"

#include "core/localization/LocalizationManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "events/hub/HubFeature.h"
#include "events/hub/HubTopBar.h"
#include "events/hub/UIMainMenuButton.h"
#include "events/hub/UIMainMenuController.h"
#include "girls/phone/UIPhoneController.h"
#include "girls/profile/UIPersonalController.h"
#include "map/quests/UIQuestsController.h"
#include "map/town/UIMapWindow.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/UIShopController.h"

namespace velmora {
namespace {

std::optional<UIMainMenuButtonType> TabOf(const UIBaseController& screen) {
  // typeid compares exact classes, so a class derived from one of these screens would get no tab.
  if (typeid(screen) == typeid(UIPhoneController)) return UIMainMenuButtonType::Phone;
  if (typeid(screen) == typeid(UIPersonalController)) return UIMainMenuButtonType::Profile;
  if (typeid(screen) == typeid(UIShopController)) return UIMainMenuButtonType::Shop;
  if (typeid(screen) == typeid(UIQuestsController)) return UIMainMenuButtonType::Quest;
  return std::nullopt;
}

}  // namespace

void UIMainMenuWindow::Describe(Fields& fields) {
  fields.Required("mapWindow", mapWindow);
  fields.Required("topBar", topBar);
  // Hidden nodes are searched too, so a button or feature that starts switched off is still set
  // up.
  menuButtons = GetNode().GetAllBelow<UIMainMenuButton>(Hidden::Include);
  features = GetNode().GetAllBelow<HubFeature>(Hidden::Include);
}

void UIMainMenuWindow::Init(UIMainMenuController& hub) {
  // Must come first, because SetButton records the tab through the controller.
  controller = hub;
  mapWindow->Init(hub);
  topBar->Init(*this);
  SetButton(hub.MenuButtonType);
  UIManager::Instance().OnWindowShow.Add(this, &UIMainMenuWindow::FollowScreen);
  Console::Warning("Main menu init");
  LocalizationManager::Instance().OnLocalizationLanguageChanged.Add(this, &UIMainMenuWindow::Refresh);
  for (const Ref<HubFeature>& feature : features) {
    // Set before OnInit, so that a feature can already use the controller there. All features are
    // initialised before the first Refresh reaches them.
    feature->controller = hub;
    feature->OnInit();
  }
  Refresh();
}

void UIMainMenuWindow::Refresh() {
  mapWindow->Refresh();
  topBar->Refresh();
  // Features open popups, which must not come up over a date. The next show refreshes them.
  if (!IsLive()) return;
  for (const Ref<HubFeature>& feature : features) feature->Refresh();
}

void UIMainMenuWindow::ShowPreviousWindow() {
  for (const Ref<HubFeature>& feature : features) feature->OnBack();
}

void UIMainMenuWindow::ShowPromoOrEventsPopup() {
  for (const Ref<HubFeature>& feature : features) feature->OnArrival();
}

void UIMainMenuWindow::SetButton(UIMainMenuButtonType tab) {
  for (const Ref<UIMainMenuButton>& button : menuButtons) {
    button->Init({this, &UIMainMenuWindow::OnMenuButtonClick});
    // Only the starting tab sounds. Init has just put this button at rest, and SelectTab raises
    // the right one after the loop.
    if (button->Type == tab) button->PlayTapSound();
  }
  SelectTab(tab);
  OpenTab(tab);
}

void UIMainMenuWindow::OnMenuButtonClick(UIMainMenuButton& button) {
  // A second tap on the current tab opens nothing, though the button has already played its sound
  // and its raise.
  if (controller->MenuButtonType == button.Type) return;
  // Recorded before the screen opens, so FollowScreen finds the tab already right and doesn't
  // restart the raise.
  SelectTab(button.Type);
  OpenTab(button.Type);
}

void UIMainMenuWindow::ActivateSelectedMenuButton(UIMainMenuButtonType tab) {
  for (const Ref<UIMainMenuButton>& button : menuButtons) {
    button->SetState(button->Type == tab ? MenuButtonState::Selected : MenuButtonState::NotSelected);
  }
}

void UIMainMenuWindow::SelectTab(UIMainMenuButtonType tab) {
  controller->MenuButtonType = tab;
  ActivateSelectedMenuButton(tab);
}

void UIMainMenuWindow::FollowScreen(UIBaseController& screen) {
  const std::optional<UIMainMenuButtonType> tab = TabOf(screen);
  if (tab && tab != controller->MenuButtonType) SelectTab(*tab);
}

void UIMainMenuWindow::OpenTab(UIMainMenuButtonType tab) {
  UIManager& ui = UIManager::Instance();
  switch (tab) {
    case UIMainMenuButtonType::Map:
      // The map lies beneath the screens of the other tabs, so it is brought up to date and then
      // uncovered, not opened as a window.
      mapWindow->Refresh();
      ui.HideMainScreen();
      break;
    case UIMainMenuButtonType::Phone: ui.ShowWindow<UIPhoneController>(MenuButtonType::Photos); break;
    case UIMainMenuButtonType::Profile: ui.ShowWindow<UIPersonalController>(MenuButtonType::Skills); break;
    case UIMainMenuButtonType::Shop: ui.ShowWindow<UIShopController>(MenuButtonType::Sales); break;
    case UIMainMenuButtonType::Quest: ui.ShowWindow<UIQuestsController>(MenuButtonType::NormalQuests); break;
  }
}

void UIMainMenuWindow::OpenShop(MenuButtonType page) {
  // Leaves the tab to FollowScreen, which raises Shop once the screen is shown.
  UIManager::Instance().ShowWindow<UIShopController>(page, true);
}

void UIMainMenuWindow::OpenQuests(MenuButtonType page) {
  UIManager::Instance().ShowWindow<UIQuestsController>(page);
}

}  // namespace velmora
