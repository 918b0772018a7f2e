#pragma once

#include <optional>
#include <string>

#include "engine/scene/Singleton.h"

namespace velmora {

struct ProductMetadata {
  float localizedPrice = 0;
  std::string isoCurrencyCode;
};

struct Product {
  ProductMetadata metadata;

  /// "500 credits", in the player's language: the stand-in store's own unit.
  std::string PriceLabel() const;
};

/// The platform's store. A product's id is a shop pack's `GooglePlayId`.
class HendariShopManager : public Singleton<HendariShopManager> {
 public:
  /// The price that the content gives the pack. None for an unknown id, or a price that is no number.
  std::optional<Product> GetProduct(const std::string& id) const;

  /// Has the player confirm the purchase in the store's popup, and the server deliver the pack. `onComplete`
  /// always comes, and is told whether the pack was bought; if so, it is in the profile by then.
  void Purchase(const std::string& id, Callback<bool> onComplete = {});

 private:
  void Deliver(const std::string& id, Callback<bool> onComplete);
};

}  // namespace velmora
