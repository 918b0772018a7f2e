#include "server/platform/HendariShopManager.h"

#include "core/Areas.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/platform/Settings.h"
#include "server/NewServerManager.h"

namespace velmora {
namespace {

constexpr const char* CURRENCY_CODE = "GOLD";
constexpr const char* CURRENCY_NAME_KEY = "store_price";
/// English alone says one credit apart from several; the other languages repeat the general text.
constexpr const char* ONE_CURRENCY_NAME_KEY = "store_price_one";

std::shared_ptr<ShopPackInfo> FindPack(const std::string& id) {
  return FindBy(StaticData::Data().ShopPacks, &ShopPackInfo::GooglePlayId, id);
}

/// A starter pack is sold once; the shop hides one that has this setting.
void RememberPurchase(const std::string& id) {
  const auto pack = FindPack(id);
  if (!pack || pack->Type != ShopPackType::StarterPack) return;
  Service<Settings>().SetString(id, "true");
  Service<Settings>().Save();
}

}  // namespace

std::string Product::PriceLabel() const {
  // The stand-in store's unit is no currency of the game's, and is named in the player's language.
  if (metadata.isoCurrencyCode == CURRENCY_CODE) {
    const char* key = metadata.localizedPrice == 1 ? ONE_CURRENCY_NAME_KEY : CURRENCY_NAME_KEY;
    return Locale::Get(key, ToText(metadata.localizedPrice));
  }
  return ToText(metadata.localizedPrice) + " " + metadata.isoCurrencyCode;
}

std::optional<Product> HendariShopManager::GetProduct(const std::string& id) const {
  const auto pack = FindPack(id);
  const std::optional<float> price = pack ? ParseFloat(pack->Price) : std::nullopt;
  if (!price) return std::nullopt;
  return Product{{*price, CURRENCY_CODE}};
}

void HendariShopManager::Purchase(const std::string& id, Callback<bool> onComplete) {
  Areas().Ui.ShowNotice({.titleKey = "store_title",
                         .descriptionKey = "store_takes_no_money",
                         .iconId = "icon_shop",
                         .isUrgent = true,
                         .isPurchase = true,
                         .onConfirm = {this, [=, this] { Deliver(id, onComplete); }},
                         .onCancel = {this, [onComplete] { onComplete(false); }}});
}

void HendariShopManager::Deliver(const std::string& id, Callback<bool> onComplete) {
  const auto onDelivered = [id, onComplete] {
    RememberPurchase(id);
    onComplete(true);
  };
  Server().PurchaseProduct(id, {this, onDelivered}).OnFailure(this, [onComplete] { onComplete(false); });
}

}  // namespace velmora
