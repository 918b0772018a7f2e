/*
 * Shows the shop's tabs and cards in a popup and passes a chosen pack to the store. A tab press
 * stores the tab and calls Refresh, which takes a new catalogue, corrects the tab against it and
 * lets the view read both back through the delegate methods.
 */
#include "ui/shop/UICrystallShopPopup.h"

#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "server/platform/HendariShopManager.h"

namespace velmora {

void UICrystallShopPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("shopView", shopView);
}

void UICrystallShopPopup::OnInit() {
  if (const auto* tab = DataIf<MenuButtonType>()) currentButtonType = *tab;
  // Must come before Refresh, because the view asks the delegate that is stored here.
  shopView->Init({this, &UICrystallShopPopup::OnMenuButtonClick}, *this);
  Refresh();
  CancelOn(closeButton);
}

void UICrystallShopPopup::Refresh() {
  catalogue = ShopCatalogue::Current(ShopCatalogue::SalesOrder::ByPrice);
  currentButtonType = catalogue.OrFallback(currentButtonType);
  shopView->RefreshMenuButtons();
  shopView->SetPanels();
}

void UICrystallShopPopup::OnMenuButtonClick(UIMenuButton& button) {
  PlaySound("tap_internal_menu");
  currentButtonType = button.Type;
  Refresh();
}

void UICrystallShopPopup::OnProductBuyClick(const ShopPackInfo& pack) {
  // Nothing in this class lowers the flag again, so one popup starts at most one purchase.
  if (std::exchange(isPurchasing, true)) return;
  HendariShopManager::Instance().Purchase(pack.GooglePlayId, {this, &UICrystallShopPopup::OnProductBuy});
}

}  // namespace velmora
