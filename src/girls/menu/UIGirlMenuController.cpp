#include "girls/menu/UIGirlMenuController.h"

#include "core/data/Session.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "girls/menu/UIGirlMenuWindow.h"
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
  if (window) MainData().OnMainDataChanged.Remove(window.Get());
}

void UIGirlMenuController::OnBackButtonClick() { Dialogs().ShowDialogScreen(); }

void UIGirlMenuController::OnAddDollarsButtonClick() { ShowShopPopup(MenuButtonType::Cash); }

void UIGirlMenuController::OnAddCrystalsButtonClick() { ShowShopPopup(MenuButtonType::Crystals); }

void UIGirlMenuController::OnAddEnergyButtonClick() { OfferEnergyRefill({.IsShortDescription = true}); }

}  // namespace velmora
