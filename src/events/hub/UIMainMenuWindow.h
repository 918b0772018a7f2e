#pragma once

#include "core/Areas.h"
#include "ui/screens/UIBaseWindow.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class HubFeature;
class HubTopBar;
class UIBaseController;
class UIMainMenuButton;
class UIMainMenuController;
class UIMapWindow;

/// The hub's window. It runs the bottom tabs itself, and passes the rest on to the map, the top bar and the
/// `HubFeature`s of its template.
class UIMainMenuWindow : public UIBaseWindow {
 public:
  void Init(UIMainMenuController& hub);
  void Refresh() override;
  void ShowPreviousWindow() override;
  /// Gives the features their moment for an automatic popup.
  void ShowPromoOrEventsPopup();

  /// Raises that tab's button, silently, and opens nothing.
  void ActivateSelectedMenuButton(UIMainMenuButtonType tab);
  /// Both go to a page of their tab.
  void OpenShop(MenuButtonType page);
  void OpenQuests(MenuButtonType page);

  UIMapWindow& GetUIMap() const { return *mapWindow; }

  void Describe(Fields& fields) override;

 private:
  void SetButton(UIMainMenuButtonType tab);
  void OnMenuButtonClick(UIMainMenuButton& button);
  void SelectTab(UIMainMenuButtonType tab);
  /// Raises the tab of a screen, whoever has shown it.
  void FollowScreen(UIBaseController& screen);
  void OpenTab(UIMainMenuButtonType tab);

  Ref<UIMapWindow> mapWindow;
  Ref<HubTopBar> topBar;
  std::vector<Ref<UIMainMenuButton>> menuButtons;
  std::vector<Ref<HubFeature>> features;
  Ref<UIMainMenuController> controller;
};

}  // namespace velmora
