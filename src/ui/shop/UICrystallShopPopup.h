#pragma once

#include "ui/popups/UIBasePopup.h"
#include "ui/shop/ShopCatalogue.h"
#include "ui/shop/UIShopView.h"

namespace velmora {

/// The shop over another screen. It confirms when the store is done with a pack, bought or not, so that its
/// opener can look at the balance again. Takes the `MenuButtonType` of a tab, or nothing for the sales.
class UICrystallShopPopup : public UIBasePopup, public UIShopViewDelegate {
 public:
  bool IsButtonActive(MenuButtonType tab) const override { return catalogue.HasPacks(tab); }
  MenuButtonType GetCurrentButtonType() const override { return currentButtonType; }
  const Records<ShopPackInfo>* GetData(MenuButtonType tab) const override { return catalogue.Tab(tab); }
  void OnProductBuyClick(const ShopPackInfo& pack) override;

  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void Refresh();
  void OnMenuButtonClick(UIMenuButton& button);
  void OnProductBuy() { OnConfirm(); }

  Ref<Button> closeButton;
  Ref<UIShopView> shopView;

  MenuButtonType currentButtonType = MenuButtonType::Sales;
  ShopCatalogue catalogue;
  bool isPurchasing = false;
};

}  // namespace velmora
