/*
 * Runs the shop screen: the controller owns the catalogue, the current tab and the purchase in
 * progress, while the window passes the view's questions on to it. A tab press sets CurrentTab and
 * calls Refresh, which rebuilds the catalogue before the view draws from it. A purchase goes from
 * the card through the window to the controller and on to the store, whose answer refreshes the
 * window.
 */
#include "ui/shop/UIShopController.h"

#include "core/data/Session.h"
#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "server/NewServerManager.h"
#include "server/platform/HendariShopManager.h"
#include "ui/screens/UIManager.h"
#include "ui/widgets/UIAnimation.h"

namespace velmora {

void UIShopController::SendData(MenuButtonType tab, bool isForced) {
  SetShopPacks();
  // Without force, empty sales send even a request for the cash tab to the crystals.
  CurrentTab = Catalogue.OrFallback(isForced || !Catalogue.sales.empty() ? tab : MenuButtonType::Crystals);
}

void UIShopController::SetShopPacks() {
  Catalogue = ShopCatalogue::Current(ShopCatalogue::SalesOrder::FeaturedFirst);
  // Buying the last starter pack must not leave the player on an empty page.
  CurrentTab = Catalogue.OrFallback(CurrentTab);
}

void UIShopController::InitWindow(Node& windowNode) {
  // The tab must be one the catalogue knows before the window is initialised, since that already
  // draws the cards.
  if (!Catalogue.Tab(CurrentTab)) CurrentTab = MenuButtonType::Sales;
  window = windowNode.Get<UiShopWindow>();
  window->Init(*this);
  animation = windowNode.GetBelow<UIAnimation>();
  if (animation) animation->Init();
}

void UIShopController::OnStartShowWindow() {
  UIBaseController::OnStartShowWindow();
  Server().SendEvent(AnalyticShowUIScreenData{.screen_name = "shop_screen"});
  if (animation) animation->PlayAnimation(UIAnimationType::Showing);
}

void UIShopController::OnWindowShowen() {
  MainData().OnMainDataChanged.Replace(this, &UIShopController::RefreshWindow);
}

void UIShopController::OnHideWindow() {
  UIBaseController::OnHideWindow();
  // Matches the Replace in OnWindowShowen, so a hidden shop is not rebuilt on each change of the
  // data.
  MainData().OnMainDataChanged.Remove(this);
  // The store never answers when its popup has been swept away along with the screen.
  isPurchasing = false;
}

void UIShopController::OnDestroyWindow() {
  window = {};
  animation = {};
}

void UIShopController::OnProductBuyClick(const ShopPackInfo& pack) {
  // Further presses are dropped until the store answers or the window is hidden.
  if (std::exchange(isPurchasing, true)) return;
  HendariShopManager::Instance().Purchase(pack.GooglePlayId, {this, &UIShopController::OnProductBuy});
}

void UIShopController::OnProductBuy() {
  isPurchasing = false;
  RefreshWindow();
}

void UiShopWindow::Describe(Fields& fields) { fields.Required("shopView", shopView); }

void UiShopWindow::Init(UIShopController& owner) {
  controller = owner;
  shopView->Init({this, &UiShopWindow::OnMenuButtonClick}, *this);
  Refresh();
}

void UiShopWindow::ShowPreviousWindow() { UIManager::Instance().ShowMainWindow(); }

void UiShopWindow::Refresh() {
  // Comes first, because it may move the current tab, and both calls below read that tab.
  controller->SetShopPacks();
  shopView->RefreshMenuButtons();
  shopView->SetPanels();
}

void UiShopWindow::OnMenuButtonClick(UIMenuButton& button) {
  PlaySound("tap_internal_menu");
  controller->CurrentTab = button.Type;
  Refresh();
}

}  // namespace velmora
