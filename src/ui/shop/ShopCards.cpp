/*
 * Fills the shop's cards from a `ShopPackInfo`: one kind for packs of cash or crystals, one for
 * sales. Both go through `UIBaseShopElement::Init`, which writes the price, calls the card's own
 * `ShowPack`, then shows the event points and connects the button. `ShowPack` switches on the one
 * layout, badge or art that matches the pack and fills it with item rows. The nodes and prefabs
 * come from the fields bound in `Describe`, so that has to run before `Init`. A card can be given
 * another pack later, which is why rows and the girl's figure are destroyed before new ones are
 * made.
 */
#include "ui/shop/ShopCards.h"

#include <algorithm>

#include "core/Areas.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizationManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "server/platform/HendariShopManager.h"

namespace velmora {
namespace {

/// A discount halves a pack's price, and a multiplier doubles its amount.
constexpr int PROMO_FACTOR = 2;
constexpr char PROMO_WITH_GIRL_TITLE_KEY[] = "promo_shop_with_girl_title";
constexpr char PROMO_WITH_GIRL_IMAGE_KEY[] = "promo_shop_girl";

// Empty when the store has no product for the pack. Callers then fall back on the price text in
// the pack itself.
std::optional<Product> ProductOf(const ShopPackInfo& pack) {
  return HendariShopManager::Instance().GetProduct(pack.GooglePlayId);
}

// Takes a fraction, so 0.5 is written as 50%.
std::string Percent(float fraction) { return Format("{0}%", fraction * 100); }

void AddItemRow(const TemplatePtr& prefab, Node& parent, const std::string& iconResourceId, int count) {
  if (const auto row = Instantiate<UIShopItem>(prefab, parent)) row->Init(iconResourceId, count);
}

/// A row for everything in the pack but cash and crystals.
void AddItemRows(const TemplatePtr& prefab, Node& parent, const ShopPackInfo& pack) {
  for (const auto& item : pack.Items) {
    if (item->Type != ItemType::Soft_Currency && item->Type != ItemType::Hard_Currency)
      AddItemRow(prefab, parent, item->IconResourceId, item->Count);
  }
}

// The key of an ordinary pack is built from its picture, so `ShopImage` "chest" reads the text
// "chest_title". Only the title with a girl is put in capitals.
std::string SaleTitle(const ShopPackInfo& pack) {
  if (!pack.GirlId) return Locale::Get(pack.ShopImage + "_title");
  // The text places her name, which comes first in some languages.
  return utf8::ToUpper(
      Locale::Get(PROMO_WITH_GIRL_TITLE_KEY, Locale::Get(Format("girl_{0}_name", *pack.GirlId))));
}

}  // namespace

void UIShopItem::Describe(Fields& fields) {
  fields.Required("icon", icon);
  fields.Required("count", count);
}

// The format is virtual: five of an item read "x 5" here and "x5" in a `UISaleShopItem`.
void UIShopItem::Init(const std::string& iconResourceId, int amount) {
  icon->SetSprite(SpriteById(iconResourceId));
  count->SetText(Format(CountFormat(), amount));
}

void UIDiscountItem::Describe(Fields& fields) { fields.Required("discountValue", discountValue); }

void UIDiscountItem::Init(float discount) { discountValue->SetText(Percent(discount)); }

void UIBaseShopElement::Describe(Fields& fields) {
  fields.Required("button", button);
  fields.Required("priceValue", priceValue);
  fields.Required("berryTransform", berryTransform);
}

void UIBaseShopElement::Init(std::shared_ptr<ShopPackInfo> pack, Callback<const ShopPackInfo&> onClick) {
  const std::optional<Product> product = ProductOf(*pack);
  priceValue->SetText(product ? product->PriceLabel() : pack->Price);
  // Has to follow the price text above, because `ShowDiscountPrices` may write over it.
  ShowPack(*pack);
  ShowBerries(*pack);
  // Replaces the handler, so a card that is filled twice reports a press once, with the latest
  // pack. The lambda shares ownership of the pack and keeps it alive as long as the handler.
  button->OnClick.Replace(this, [pack, onClick] { onClick(*pack); });
}

void UIBaseShopElement::ShowBerries(const ShopPackInfo& pack) {
  const StaticData& data = StaticData::Data();
  const bool isRunning = data.Profile.PuzzleEventData.IsRunning();
  // The counter is made the first time the card is filled while the event runs. After that it is
  // kept, and only hidden or shown.
  if (isRunning && !berry) berry = Areas().Match.CreateBerryCounter(*berryTransform);
  if (!berry) return;
  berry->SetActive(isRunning);
  if (isRunning) {
    // The cast keeps the fraction: with `ScorePerDollars` at 10, an `IntPrice` of 499 gives 49.9
    // points.
    Areas().Match.SetBerryCount(
        *berry, data.PuzzleEventData.ScorePerDollars * static_cast<float>(pack.IntPrice) / 100);
  }
}

void UIShopPackValueSprite::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("profit", Profit);
  fields.Required("sprite", Sprite);
}

void UIShopElement::MarkLayout::Describe(Fields& fields) {
  fields.Required("mark", Mark);
  fields.Required("root", MainTransform);
  fields.Required("items", ItemsTransform);
  fields.Required("picture", Picture);
}

void UIShopElement::Describe(Fields& fields) {
  UIBaseShopElement::Describe(fields);
  fields.Required("value", value);
  fields.Required("discountOldPriceValue", discountOldPriceValue);
  fields.Required("multipleOldValue", multipleOldValue);
  fields.Required("shopItemPrefab", shopItemPrefab);
  fields.List("layout", layouts);
  fields.List("valueSprite", valueSprites);
  // `ShowPicture` takes the first entry that fits, so the highest profit has to come first. Types
  // may be mixed in the list, as the search checks the type too.
  std::ranges::stable_sort(valueSprites, std::greater(), &UIShopPackValueSprite::Profit);
}

void UIShopElement::ShowPack(const ShopPackInfo& pack) {
  ShowAmount(pack);
  if (pack.PromoType == ShopPackPromoType::Discount) ShowDiscountPrices(pack);
  for (const MarkLayout& layout : layouts) {
    // Every layout is visited so that the one left from an earlier pack is switched off. If none
    // has the pack's mark, all stay hidden.
    layout.MainTransform->SetActive(layout.Mark == pack.PromoType);
    if (layout.Mark != pack.PromoType) continue;
    ShowPicture(pack, *layout.Picture);
    PrepareShopItems(pack, *layout.ItemsTransform);
  }
}

void UIShopElement::ShowAmount(const ShopPackInfo& pack) {
  const bool isCash = pack.Type == ShopPackType::Soft_Currency;
  const auto currency =
      FindBy(pack.Items, &ItemStaticData::Type, isCash ? ItemType::Soft_Currency : ItemType::Hard_Currency);
  // A pack that holds none of its own currency leaves both amount texts as they were.
  if (!currency) return;
  const char* key = isCash ? "shop_coins_value" : "shop_crystals_value";
  value->SetText(Locale::GetAmount(key, currency->Count));
  // The count in the pack is already the doubled one, so a pack of 1000 shows 500 as its old
  // amount.
  if (pack.PromoType == ShopPackPromoType::Multiple)
    multipleOldValue->SetText(Locale::GetAmount(key, currency->Count / PROMO_FACTOR));
}

// The pack is sold at the reduced price already, so the old price is worked out by doubling: 5 now
// means 10 before. With neither a store product nor a readable price in the pack, the old price is
// hidden.
void UIShopElement::ShowDiscountPrices(const ShopPackInfo& pack) {
  std::string oldPrice;
  if (std::optional<Product> product = ProductOf(pack)) {
    // Changes only the local product, from which the label of the old price is then made.
    product->metadata.localizedPrice *= PROMO_FACTOR;
    oldPrice = product->PriceLabel();
  } else if (const std::optional<float> price = ParseFloat(pack.Price)) {
    // Written again through `ToText`, so that the new price and the old one have the same format.
    priceValue->SetText(ToText(*price));
    oldPrice = ToText(*price * PROMO_FACTOR);
  }
  discountOldPriceValue->SetActive(!oldPrice.empty());
  discountOldPriceValue->SetText(oldPrice);
}

// Picks the entry of the pack's type with the highest `Profit` strictly below the pack's, which
// counts double under a discount. With entries at 30 and 10, a profit of 20 takes the one at 10,
// but discounted it becomes 40 and takes the one at 30. When none is below, the picture keeps its
// sprite.
void UIShopElement::ShowPicture(const ShopPackInfo& pack, Image& picture) const {
  const float profit =
      pack.PromoType == ShopPackPromoType::Discount ? pack.Profit * PROMO_FACTOR : pack.Profit;
  const auto best = std::ranges::find_if(
      valueSprites, [&](const auto& entry) { return entry.Type == pack.Type && entry.Profit < profit; });
  if (best != valueSprites.end()) picture.SetSprite(SpriteById(best->Sprite));
}

void UIShopElement::PrepareShopItems(const ShopPackInfo& pack, Node& parent) {
  parent.DestroyChildren();
  if (const auto girl = FindById(StaticData::Data().Girls, pack.GirlId))
    AddItemRow(shopItemPrefab, parent, girl->PhoneIconResourceId, 1);
  AddItemRows(shopItemPrefab, parent, pack);
}

void UISalesStokesInfo::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("root", Transform);
  fields.Optional("label", Text);
}

void UISalesPromoInfo::Describe(Fields& fields) {
  fields.Required("image", PromoImageKey);
  fields.Required("root", Transform);
  fields.Optional("items", ItemsTransform);
}

void UIShopSalesElements::Describe(Fields& fields) {
  UIBaseShopElement::Describe(fields);
  fields.Required("mainImage", mainImage);
  fields.Required("mainTitle", mainTitle);
  fields.Required("adsDescription", adsDescription);
  fields.Required("girlTransform", girlTransform);
  fields.Required("itemPrefab", itemPrefab);
  fields.List("badge", salesStocks);
  fields.List("art", salesPromos);
}

void UIShopSalesElements::ShowPack(const ShopPackInfo& pack) {
  ShowBadge(pack);
  ShowArtAndItems(pack);
  ShowGirl(pack);
  ShowTitle(pack);
  mainImage->SetSprite(SpriteById(pack.ShopImage));
  // She stands in the picture's place.
  mainImage->SetActive(!pack.GirlId);
}

void UIShopSalesElements::ShowBadge(const ShopPackInfo& pack) {
  for (const UISalesStokesInfo& badge : salesStocks) badge.Transform->SetActive(false);
  const UISalesStokesInfo* badge = FindBy(salesStocks, &UISalesStokesInfo::Type, pack.StockType);
  if (!badge) return;
  badge->Transform->SetActive(true);
  // The label is optional in the template, and only this badge has its text written from the pack.
  if (badge->Type == StockType::Discount50 && badge->Text) badge->Text->SetText(Percent(pack.Discount));
}

void UIShopSalesElements::ShowArtAndItems(const ShopPackInfo& pack) {
  for (const UISalesPromoInfo& art : salesPromos) art.Transform->SetActive(false);
  const UISalesPromoInfo* art = FindBy(salesPromos, &UISalesPromoInfo::PromoImageKey,
                                       pack.GirlId ? PROMO_WITH_GIRL_IMAGE_KEY : pack.ShopImage);
  // Without art for this picture the card shows no item rows either, since their parent belongs to
  // the art.
  if (!art) return;
  art->Transform->SetActive(true);
  if (!art->ItemsTransform) return;
  art->ItemsTransform->DestroyChildren();
  AddItemRows(itemPrefab, *art->ItemsTransform, pack);
}

void UIShopSalesElements::ShowGirl(const ShopPackInfo& pack) {
  girlTransform->DestroyChildren();
  if (pack.GirlId)
    Instantiate(TemplateById(Format("empty_girl_{0}_full_standart", *pack.GirlId)), *girlTransform);
}

void UIShopSalesElements::ShowTitle(const ShopPackInfo& pack) {
  mainTitle->SetText(SaleTitle(pack));
  LocalizationManager::Instance().DisableBestFit(*mainTitle);

  // A pack that turns off interstitial ads shows the description in place of the title, never
  // both.
  const bool isAdsRemovePromo =
      FindBy(pack.Items, &ItemStaticData::Type, ItemType::InterstitialAdsDisable) != nullptr;
  adsDescription->SetActive(isAdsRemovePromo);
  mainTitle->SetActive(!isAdsRemovePromo);
}

}  // namespace velmora
