/*
 * Connects the girl menu window with the player's data: while the window is shown, each change of
 * the main data refreshes it. The chosen tab is kept here and not in the window, so it outlasts
 * the window and is what a refresh returns to.
 */
#include "girls/menu/UIGirlMenuController.h"

#include "core/data/Session.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "girls/menu/UIGirlMenuWindow.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/EnergyRefill.h"

namespace velmora {

void UIGirlMenuController::InitWindow(Node& windowNode) {
  window = windowNode.Get<UIGirlMenuWindow>();
  window->Init(*this, MenuButtonType);
}

void UIGirlMenuController::OnWindowShowen() {
  MainData().OnMainDataChanged.Replace(window.Get(), &UIGirlMenuWindow::Refresh);
}

void UIGirlMenuController::OnHideWindow() {
  UIBaseController::OnHideWindow();
  // The window reference may already be empty when hiding is reported, so it is checked before
  // unsubscribing.
  if (window) MainData().OnMainDataChanged.Remove(window.Get());
}

void UIGirlMenuController::OnBackButtonClick() {
  // Her room needs her figure; without it there is still the way to the map.
  if (!Dialogs().ShowDialogScreen()) UIManager::Instance().ShowMainWindow();
}

void UIGirlMenuController::OnAddDollarsButtonClick() { ShowShopPopup(MenuButtonType::Cash); }

void UIGirlMenuController::OnAddCrystalsButtonClick() { ShowShopPopup(MenuButtonType::Crystals); }

void UIGirlMenuController::OnAddEnergyButtonClick() { OfferEnergyRefill({.IsShortDescription = true}); }

}  // namespace velmora
