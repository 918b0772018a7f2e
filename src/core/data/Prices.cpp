/*
 * Works out what something costs at this moment. PromoPrice asks IsHalfPrice for an active
 * promotion and then charges half; ExtraMovesPrice stands apart and takes no promotion into
 * account. Promotions and the base cost are read from StaticData at each call.
 */
#include "core/data/Prices.h"

#include <algorithm>
#include <cmath>

#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/util/Numbers.h"

namespace velmora {

bool IsHalfPrice(CurrencyType currency) {
  // Without this exit the choice below would treat every other currency as hard.
  if (currency != CurrencyType::Soft && currency != CurrencyType::Hard) return false;
  const PromoType halving =
      currency == CurrencyType::Soft ? PromoType::SoftHalfSpending : PromoType::HardHalfSpending;
  return std::ranges::any_of(StaticData::Data().Promo,
                             [&](const auto& promo) { return promo->Type == halving && promo->IsActive; });
}

int HalfPrice(int fullPrice) { return fullPrice / 2; }

int PromoPrice(int fullPrice, CurrencyType currency) {
  return IsHalfPrice(currency) ? HalfPrice(fullPrice) : fullPrice;
}

int ExtraMovesPrice(int earlierPurchases) {
  constexpr double GROWTH = 1.5;
  // A base cost of 9 gives 9, then 13 (from 13.5), then 20 (from 20.25); the dropped fractions do
  // not add up.
  return TruncateToInt(StaticData::Data().Consts.ExtraMovesCost * std::pow(GROWTH, earlierPurchases));
}

const char* CurrencyIconId(CurrencyType currency) {
  if (currency == CurrencyType::Soft) return StaticConsts::SOFT_CURRENCY_RES_ID;
  return currency == CurrencyType::Hard ? StaticConsts::HARD_CURRENCY_RES_ID
                                        : StaticConsts::ADS_CURRENCY_RES_ID;
}

}  // namespace velmora
