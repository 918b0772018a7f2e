#pragma once

#include "wire/Enums.h"

namespace velmora {

/// Whether a promotion halves what is spent in this currency.
bool IsHalfPrice(CurrencyType currency);
/// Half the price, rounded toward zero: what a half-price promotion charges.
int HalfPrice(int fullPrice);
/// The price with that promotion, if it runs.
int PromoPrice(int fullPrice, CurrencyType currency);

/// The crystals for extra moves, after so many earlier purchases in the same match.
int ExtraMovesPrice(int earlierPurchases);

const char* CurrencyIconId(CurrencyType currency);

}  // namespace velmora
