#include "core/data/Prices.h"

#include <algorithm>

#include "core/data/StaticData.h"

namespace velmora {

bool IsHalfPrice(CurrencyType currency) {
  if (currency != CurrencyType::Soft && currency != CurrencyType::Hard) return false;
  const PromoType halving =
      currency == CurrencyType::Soft ? PromoType::SoftHalfSpending : PromoType::HardHalfSpending;
  return std::ranges::any_of(StaticData::Data().Promo,
                             [&](const auto& promo) { return promo->Type == halving && promo->IsActive; });
}

int PromoPrice(int fullPrice, CurrencyType currency) {
  return IsHalfPrice(currency) ? fullPrice / 2 : fullPrice;
}

const char* CurrencyIconId(CurrencyType currency) {
  if (currency == CurrencyType::Soft) return "money";
  return currency == CurrencyType::Hard ? "crystalls" : "ads_currency";
}

}  // namespace velmora
