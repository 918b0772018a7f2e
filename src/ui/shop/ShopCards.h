#pragma once

#include "core/data/ShopRecords.h"
#include "engine/base/Callback.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;

/// An icon and how many of it a currency pack adds.
class UIShopItem : public Component {
 public:
  void Init(const std::string& iconResourceId, int amount);
  void Describe(Fields& fields) override;

 private:
  virtual const char* CountFormat() const { return "x {0}"; }

  Ref<Image> icon;
  Ref<Text> count;
};

/// The same on a sale card.
class UISaleShopItem : public UIShopItem {
  const char* CountFormat() const override { return "x{0}"; }
};

/// A discount in percent.
class UIDiscountItem : public Component {
 public:
  /// Takes a fraction.
  void Init(float discount);
  void Describe(Fields& fields) override;

 private:
  Ref<Text> discountValue;
};

/// What both kinds of card do: name the price, count the puzzle-event points that buying earns, and report a
/// press.
class UIBaseShopElement : public Component {
 public:
  void Init(std::shared_ptr<ShopPackInfo> pack, Callback<const ShopPackInfo&> onClick);
  void Describe(Fields& fields) override;

 protected:
  /// Shows what the pack holds. The usual price has been written by then.
  virtual void ShowPack(const ShopPackInfo& pack) = 0;

  Ref<Text> priceValue;

 private:
  void ShowBerries(const ShopPackInfo& pack);

  Ref<Button> button;
  Ref<Node> berryTransform;
  Ref<Node> berry;
};

/// The picture for the currency packs whose profit is above `Profit`.
struct UIShopPackValueSprite {
  void Describe(Fields& fields);

  ShopPackType Type{};
  float Profit = 0;
  std::string Sprite;
};

/// The card of a pack of crystals or cash, with a layout for each promotion mark.
class UIShopElement : public UIBaseShopElement {
 public:
  void Describe(Fields& fields) override;

 private:
  struct MarkLayout {
    void Describe(Fields& fields);

    ShopPackPromoType Mark{};
    Ref<Node> MainTransform;
    Ref<Node> ItemsTransform;
    Ref<Image> Picture;
  };

  void ShowPack(const ShopPackInfo& pack) override;
  void ShowAmount(const ShopPackInfo& pack);
  void ShowDiscountPrices(const ShopPackInfo& pack);
  void ShowPicture(const ShopPackInfo& pack, Image& picture) const;
  void PrepareShopItems(const ShopPackInfo& pack, Node& parent);

  Ref<Text> value;
  Ref<Text> discountOldPriceValue;
  Ref<Text> multipleOldValue;
  std::shared_ptr<const Template> shopItemPrefab;
  std::vector<MarkLayout> layouts;
  /// The highest profit first.
  std::vector<UIShopPackValueSprite> valueSprites;
};

/// A badge of a sale card.
struct UISalesStokesInfo {
  void Describe(Fields& fields);

  StockType Type{};
  Ref<Node> Transform;
  Ref<velmora::Text> Text;
};

/// The art of a sale card, and where the pack's items go on it.
struct UISalesPromoInfo {
  void Describe(Fields& fields);

  std::string PromoImageKey;
  Ref<Node> Transform;
  Ref<Node> ItemsTransform;
};

/// The card of a starter pack or of one that a promotion sells.
class UIShopSalesElements : public UIBaseShopElement {
 public:
  void Describe(Fields& fields) override;

 private:
  void ShowPack(const ShopPackInfo& pack) override;
  void ShowBadge(const ShopPackInfo& pack);
  void ShowArtAndItems(const ShopPackInfo& pack);
  void ShowGirl(const ShopPackInfo& pack);
  void ShowTitle(const ShopPackInfo& pack);

  Ref<Image> mainImage;
  Ref<Text> mainTitle;
  Ref<Node> adsDescription;
  Ref<Node> girlTransform;
  std::shared_ptr<const Template> itemPrefab;
  std::vector<UISalesStokesInfo> salesStocks;
  std::vector<UISalesPromoInfo> salesPromos;
};

}  // namespace velmora
