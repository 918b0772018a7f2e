#include "ui/shop/EnergyRefill.h"

#include "core/Areas.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/Locale.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/shop/UIBuyEnergyPopup.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr int REFILLED_ENERGY = 20;

void Refill(int price) {
  // A refusal, as when her energy has grown full on the server a moment before the client counts it so,
  // brings the server's profile, which takes back the crystals and the energy shown ahead of the reply.
  const auto hold = Server().HoldQuestGoalsUntil(Server().RefillEnergy());
  Deduct(CurrencyType::Hard, price);
  StaticDataExtensions::RefillEnergy(StaticData::Data(), REFILLED_ENERGY);
  Areas().Quests.UpdateQuestProgress(QuestGoalType::RechargeEnergy, 1, std::nullopt);
  ReportSpending(CurrencyType::Hard, price);
}

void SayEnergyIsFull() { Tooltips().ShowFloatingTooltip(Locale::Get("max_energy")); }

void PayForRefill(const EnergyOffer& offer) {
  const auto buy = [onRefilled = offer.OnRefilled](int price) {
    // The energy may have filled up during the visit to the shop, and a refill would give nothing.
    if (IsEnergyFull()) {
      SayEnergyIsFull();
    } else {
      Refill(price);
    }
    onRefilled();
  };
  PayOrOfferShop({.Price = StaticData::Data().Consts.EnergyRefillCost,
                  .ShopWeight = offer.ShopWeight,
                  .Buy = Callback<int>::Unowned(buy)});
  offer.OnAccepted();
}

}  // namespace

void OfferEnergyRefill(EnergyOffer offer) {
  if (IsEnergyFull()) return SayEnergyIsFull();
  // A second press must not queue a second offer behind the first.
  if (Popups().IsCurrentPopup(UIpopupType::BuyEnergyPopup)) return;

  const BuyPopupInfo info{
      .TitleKey = "buy_energy",
      .DescriptionKey = offer.IsShortDescription ? "buy_energy_short_description" : "buy_energy_description",
      .Cost = StaticData::Data().Consts.EnergyRefillCost};
  const auto onConfirm = [offer](UIBasePopup& popup) {
    if (static_cast<UIBuyEnergyPopup&>(popup).IsAdsConfirm) return;
    if (IsEnergyFull()) return SayEnergyIsFull();
    PayForRefill(offer);
  };
  Popups().ShowPopup(UIpopupType::BuyEnergyPopup, info, ResolveWeight(offer.Weight),
                     PopupCallback::Unowned(onConfirm));
}

}  // namespace velmora
