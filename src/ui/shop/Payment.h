#pragma once

#include <optional>

#include "engine/base/Callback.h"
#include "ui/widgets/UIMenuButton.h"
#include "wire/Enums.h"

namespace velmora {

/// As a popup's weight in these flows: one more than the heaviest that is open when its turn comes.
constexpr int ABOVE_OPEN_POPUPS = -1;

/// Something that the player wants to pay for, in cash or in crystals.
struct Payment {
  CurrencyType Currency = CurrencyType::Hard;
  /// The full price. The player has to hold this much even when a promotion halves the charge.
  int Price = 0;
  /// Whether a half-price promotion of the currency applies.
  bool IsHalvedByPromo = false;
  /// Set it when the money leaves only with the server's reply. Until that has come the balance still looks
  /// sufficient, so further payments of this kind are not made, and the player reads that the game waits
  /// for the server; while the server cannot be reached, none is made, and the player reads that.
  bool IsChargedByServer = false;
  int ShopWeight = 1;
  std::optional<int> ShopOrder;
  /// Makes the purchase, and may take the amount to charge. Its owner has to outlive the visit to the shop,
  /// so it cannot be a popup that has just closed.
  Callback<int> Buy;
  /// The player has closed the shop instead.
  Callback<> OnGiveUp;
};

/// Buys at once when the player can afford it. Otherwise it says how much is missing, opens the shop on that
/// currency and tries again after every pack. A second press while the shop is open is ignored.
///
///     PayOrOfferShop({.Price = gift->Cost, .Buy = {this, &GiftRow::Buy}});
void PayOrOfferShop(Payment payment);

int Balance(CurrencyType currency);
/// Takes the amount from the profile, ahead of the server.
void Deduct(CurrencyType currency, int amount);
/// Tells the quests that count what is spent.
void ReportSpending(CurrencyType currency, int amount);

/// Opens the shop as a popup, with nothing to come back to.
void ShowShopPopup(MenuButtonType tab, int weight = 1);

/// The weight itself, or what `ABOVE_OPEN_POPUPS` stands for now.
int ResolveWeight(int weight);

}  // namespace velmora
