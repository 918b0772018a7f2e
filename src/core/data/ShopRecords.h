// Shop packs, and the promotions and timed events that are advertised beside them.
#pragma once

#include <optional>
#include <string>

#include "core/data/ItemRecords.h"

namespace velmora {

/// The mark that a promotion puts on a pack.
enum class ShopPackPromoType { None = 0, Discount = 1, Multiple = 2 };

struct ShopPackInfo {
  std::string GooglePlayId;
  int Id = 0;
  ShopPackType Type{};
  ShopPackPromoType PromoType{};
  velmora::StockType StockType{};
  ProductType ShopProductType{};
  float Discount = 0;  ///< A fraction: 0.25 is 25 percent.
  /// Copies of catalogue items that carry the id and the count of their position in the pack.
  Records<ItemStaticData> Items;
  std::string Price;
  int IntPrice = 0;  ///< Hundredths of the currency unit.
  std::string AppStoreId;
  float Profit = 0;  ///< A fraction.
  bool IsPromo = false;
  bool IsActive = false;  ///< On offer.
  std::optional<int> GirlId;
  std::string ShopImage;
  int ShopPreviewOrder = 0;
};

/// Something that ends at a moment of the device's clock.
struct Expiring {
  int Expire = 0;  ///< Unix seconds.

  /// Seconds left, never below 0.
  int TimeToEnd() const;
  void SetTimeToEnd(int seconds);
};

/// While its promotion runs, the origin pack is on offer and the ghost pack is not.
struct PromoPosition {
  std::optional<int> OriginShopPack;
  std::optional<int> GhostShopPack;
};

struct PromoInfo : Expiring {
  int Id = 0;
  std::string TitleKey;
  std::string DescriptionKey;
  std::string ImageURL;
  PromoType Type{};
  int ShopPreviewOrder = 0;
  std::string IconURL;
  float Value = 0;  ///< Its factor or amount.
  std::vector<PromoPosition> Positions;
  bool IsActive = false;
  int Priority = 0;
  bool Allow_Popup = false;
};

struct EventInfo : Expiring {
  int Id = 0;
  std::string TitleKey;
  std::string DescriptionKey;
  std::string ImageURL;
  std::string IconURL;
  bool IsActive = false;
  int Priority = 0;
  int DropItemId = 0;
  bool AllowEventPopup = false;
};

/// An entry of the merged list of promotions and events.
struct PromoAndEventElement {
  int Id = 0;
  int Priority = 0;
  PromoOrEventType Type{};
};

/// The mark that a promotion of this type puts on its packs; most types put None.
ShopPackPromoType MarkOf(PromoType type);

/// The marks of these promotions in order, or the single mark None when none of them has one.
std::vector<ShopPackPromoType> MarksOf(const std::vector<PromoType>& types);

}  // namespace velmora
