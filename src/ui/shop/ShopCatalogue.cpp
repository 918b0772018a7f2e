/*
 * Sorts the shop's packs into the sales, crystals and cash tabs. `Current` builds a catalogue from
 * the static data, the running promotions and the purchases noted in the settings. The result is a
 * snapshot, so a later purchase or promotion shows only in a new one.
 */
#include "ui/shop/ShopCatalogue.h"

#include <algorithm>

#include "core/data/StaticData.h"
#include "core/util/StringUtil.h"
#include "engine/base/Service.h"
#include "engine/platform/Settings.h"

namespace velmora {
namespace {

/// A price that is no whole number counts as 0.
int PriceKey(const std::shared_ptr<ShopPackInfo>& pack) {
  std::string price = pack->Price;
  std::erase(price, '$');
  return StringUtil::TryToInt(price);
}

std::vector<ShopPackPromoType> ActiveMarks() {
  std::vector<PromoType> running;
  for (const auto& promo : StaticData::Data().Promo) {
    if (promo->IsActive) running.push_back(promo->Type);
  }
  return MarksOf(running);
}

bool IsBought(const ShopPackInfo& pack) { return Service<Settings>().GetString(pack.GooglePlayId) == "true"; }

}  // namespace

ShopCatalogue ShopCatalogue::Current(SalesOrder order) {
  Records<ShopPackInfo> packs = StaticData::Data().ShopPacks;
  std::erase_if(packs, [](const auto& pack) { return !pack->IsActive; });
  // Cheapest first, and packs of equal price keep their order in the data: "$20" sorts as 20.
  std::ranges::stable_sort(packs, {}, PriceKey);

  const std::vector<ShopPackPromoType> marks = ActiveMarks();
  ShopCatalogue catalogue;
  for (const auto& pack : packs) {
    const bool isMarked = std::ranges::find(marks, pack->PromoType) != marks.end();
    // Starter packs leave the list once bought and ignore the marks, which filter only the
    // currency packs.
    if (pack->Type == ShopPackType::StarterPack && !IsBought(*pack)) catalogue.sales.push_back(pack);
    if (pack->Type == ShopPackType::Hard_Currency && isMarked) catalogue.crystals.push_back(pack);
    if (pack->Type == ShopPackType::Soft_Currency && isMarked) catalogue.cash.push_back(pack);
  }
  // The sort is stable, so sales of equal preview order stay sorted by price.
  if (order == SalesOrder::FeaturedFirst)
    std::ranges::stable_sort(catalogue.sales, std::greater(), &ShopPackInfo::ShopPreviewOrder);
  return catalogue;
}

// Null for a tab without packs of its own. The pointer leads into this catalogue and must not
// outlive it.
const Records<ShopPackInfo>* ShopCatalogue::Tab(MenuButtonType tab) const {
  if (tab == MenuButtonType::Sales) return &sales;
  if (tab == MenuButtonType::Crystals) return &crystals;
  return tab == MenuButtonType::Cash ? &cash : nullptr;
}

bool ShopCatalogue::HasPacks(MenuButtonType tab) const { return Tab(tab) && !Tab(tab)->empty(); }

MenuButtonType ShopCatalogue::OrFallback(MenuButtonType tab) const {
  return tab == MenuButtonType::Sales && sales.empty() ? MenuButtonType::Crystals : tab;
}

}  // namespace velmora
