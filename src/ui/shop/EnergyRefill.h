#pragma once

#include "ui/shop/Payment.h"

namespace velmora {

/// How a screen offers the refill. Either weight may be `ABOVE_OPEN_POPUPS`.
struct EnergyOffer {
  /// The player asked for energy, rather than for something that takes more of it than is left.
  bool IsShortDescription = false;
  int Weight = 1;
  int ShopWeight = 1;
  /// The player has chosen to pay, and has the energy by now or is in the shop.
  Callback<> OnAccepted;
  Callback<> OnRefilled;
};

/// Offers to fill the player's energy for crystals, by way of the shop when those are short.
void OfferEnergyRefill(EnergyOffer offer = {});

}  // namespace velmora
