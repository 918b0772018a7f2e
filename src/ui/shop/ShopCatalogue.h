#pragma once

#include "core/data/ShopRecords.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

/// The packs that are on offer now, tab by tab, the cheapest first.
struct ShopCatalogue {
  enum class SalesOrder { ByPrice, FeaturedFirst };

  /// Leaves out the starter packs that have been bought. While a promotion marks the currency packs, it lists
  /// only their marked variants.
  static ShopCatalogue Current(SalesOrder order);

  /// Null for a tab that is not the shop's.
  const Records<ShopPackInfo>* Tab(MenuButtonType tab) const;
  bool HasPacks(MenuButtonType tab) const;
  /// The tab itself, or the crystals in place of sales that have run out.
  MenuButtonType OrFallback(MenuButtonType tab) const;

  Records<ShopPackInfo> sales;
  Records<ShopPackInfo> crystals;
  Records<ShopPackInfo> cash;
};

}  // namespace velmora
