#pragma once

#include "ui/screens/UIBaseController.h"
#include "ui/shop/ShopCatalogue.h"
#include "ui/shop/UIShopView.h"

namespace velmora {

class UIAnimation;
class UiShopWindow;

/// The shop as a tab of the main menu. It lists packs and hands the chosen one to the platform's store.
class UIShopController : public UIBaseController {
 public:
  /// Chooses the tab. Once the sales have run out the shop opens on the crystals, unless another is forced.
  void SendData(MenuButtonType tab = MenuButtonType::Sales, bool isForced = false);
  void SetShopPacks();
  void OnProductBuyClick(const ShopPackInfo& pack);

  MenuButtonType CurrentTab = MenuButtonType::Sales;
  ShopCatalogue Catalogue;

 private:
  void InitWindow(Node& windowNode) override;
  void OnStartShowWindow() override;
  void OnWindowShowen() override;
  void OnHideWindow() override;
  void OnDestroyWindow() override;
  void OnProductBuy();

  Ref<UiShopWindow> window;
  Ref<UIAnimation> animation;
  bool isPurchasing = false;
};

class UiShopWindow : public UIBaseWindow, public UIShopViewDelegate {
 public:
  void Init(UIShopController& owner);
  void ShowPreviousWindow() override;
  void Refresh() override;

  bool IsButtonActive(MenuButtonType tab) const override { return controller->Catalogue.HasPacks(tab); }
  MenuButtonType GetCurrentButtonType() const override { return controller->CurrentTab; }
  const Records<ShopPackInfo>* GetData(MenuButtonType tab) const override {
    return controller->Catalogue.Tab(tab);
  }
  void OnProductBuyClick(const ShopPackInfo& pack) override { controller->OnProductBuyClick(pack); }

  void Describe(Fields& fields) override;

 private:
  void OnMenuButtonClick(UIMenuButton& button);

  Ref<UIShopController> controller;
  Ref<UIShopView> shopView;
};

}  // namespace velmora
