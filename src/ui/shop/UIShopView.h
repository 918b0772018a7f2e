#pragma once

#include "core/data/ShopRecords.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class UIBaseShopElement;

/// What the shop's view asks of the screen or popup that holds it.
class UIShopViewDelegate {
 public:
  /// Whether it is a tab of the shop that has packs.
  virtual bool IsButtonActive(MenuButtonType tab) const = 0;
  virtual MenuButtonType GetCurrentButtonType() const = 0;
  /// Null for a tab that is not the shop's.
  virtual const Records<ShopPackInfo>* GetData(MenuButtonType tab) const = 0;
  virtual void OnProductBuyClick(const ShopPackInfo& pack) = 0;

 protected:
  ~UIShopViewDelegate() = default;
};

/// The shop's tabs and the cards of the current one.
class UIShopView : public Component {
 public:
  /// The delegate is a component above the view, so it lasts as long.
  void Init(const Callback<UIMenuButton&>& onTabClick, UIShopViewDelegate& delegate);
  void RefreshMenuButtons();
  /// Builds the cards anew.
  void SetPanels();

  void Describe(Fields& fields) override;

 private:
  /// The page of one tab.
  struct Panel {
    void Describe(Fields& fields);

    MenuButtonType Tab{};
    Ref<Node> Root;
    /// The parent of its cards, and what they are made from.
    Ref<Node> Cards;
    std::shared_ptr<const Template> CardPrefab;
  };

  void UpdateElements(const Panel& panel, const Records<ShopPackInfo>& packs);
  void FillPage(const Panel& panel);

  std::vector<Ref<UIMenuButton>> menuButtons;
  std::vector<Panel> panels;
  Ref<Node> watermark;
  std::vector<Ref<UIBaseShopElement>> elements;
  UIShopViewDelegate* shopViewDelegate = nullptr;
};

}  // namespace velmora
