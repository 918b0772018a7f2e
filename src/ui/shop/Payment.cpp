#include "ui/shop/Payment.h"

#include "core/Areas.h"
#include "core/data/Prices.h"
#include "core/data/Session.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/Locale.h"
#include "engine/input/Answering.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr const char* SERVER_OUT_OF_REACH_KEY = "server_connection_problem";
constexpr const char* WAITING_FOR_SERVER_KEY = "wait_4_response";

/// Remembers the payment that is under way, so that a second press cannot start it again.
class Cashier : public Singleton<Cashier> {
 public:
  void Pay(const Payment& payment) {
    const bool isShopOpen = shop && !shop->GetNode().IsDoomed();
    if (!payment.Buy || isShopOpen) return;
    // Until the server has charged the last purchase of this kind, or answered at all, the balance that
    // would be checked is not known. The player is told why the tap did nothing; once the server answers
    // again the next tap buys.
    if (payment.IsChargedByServer && Server().IsOutOfReach()) {
      return Tooltips().ShowFloatingTooltip(Locale::Get(SERVER_OUT_OF_REACH_KEY));
    }
    if (payment.IsChargedByServer && serverCharge.IsRunning()) {
      return Tooltips().ShowFloatingTooltip(Locale::Get(WAITING_FOR_SERVER_KEY));
    }

    const int missing = payment.Price - Balance(payment.Currency);
    // What failed a moment ago may have been taken from the balance here and never by the server: the
    // shop is not offered for a shortfall that the profile on its way may not bear out.
    if (missing > 0 && Server().IsCatchingUp()) {
      return Tooltips().ShowFloatingTooltip(
          Locale::Get(Server().IsOutOfReach() ? SERVER_OUT_OF_REACH_KEY : WAITING_FOR_SERVER_KEY));
    }
    missing > 0 ? OfferShop(payment, missing) : Complete(payment);
  }

 private:
  void OfferShop(const Payment& payment, int missing) {
    const bool isCash = payment.Currency == CurrencyType::Soft;
    Tooltips().ShowFloatingTooltip(
        Locale::Get(isCash ? "not_enough_cash_description" : "not_enough_crystalls_description", missing));
    shop = Popups().ShowPopup(UIpopupType::CrystallShopPopup,
                              isCash ? MenuButtonType::Cash : MenuButtonType::Crystals,
                              ResolveWeight(payment.ShopWeight), {this, [this, payment] { Pay(payment); }},
                              {this, [payment] { payment.OnGiveUp(); }}, payment.ShopOrder);
  }

  void Complete(const Payment& payment) {
    payment.Buy(payment.IsHalvedByPromo ? PromoPrice(payment.Price, payment.Currency) : payment.Price);
    if (payment.IsChargedByServer && !Server().IsIdle()) serverCharge = StartRoutine(AwaitServer());
  }

  Routine AwaitServer() {
    co_await Until([] { return Server().IsIdle(); });
  }

  Ref<UIBasePopup> shop;
  RoutineHandle serverCharge;
};

}  // namespace

void PayOrOfferShop(Payment payment) { Cashier::Instance().Pay(payment); }

int Balance(CurrencyType currency) {
  return currency == CurrencyType::Soft ? MainData().SoftCurrency() : MainData().HardCurrency();
}

void Deduct(CurrencyType currency, int amount) {
  CheckCharge(currency == CurrencyType::Soft ? "cash" : "crystals");
  if (currency == CurrencyType::Soft) {
    StaticDataExtensions::ChangeSoft(StaticData::Data(), -amount);
  } else {
    StaticDataExtensions::ChangeHard(StaticData::Data(), -amount);
  }
}

void ReportSpending(CurrencyType currency, int amount) {
  const QuestGoalType goal =
      currency == CurrencyType::Soft ? QuestGoalType::SpendSoftCurrency : QuestGoalType::SpendHardCurrency;
  Areas().Quests.UpdateQuestProgress(goal, amount, std::nullopt);
}

void ShowShopPopup(MenuButtonType tab, int weight) {
  Popups().ShowPopup(UIpopupType::CrystallShopPopup, tab, ResolveWeight(weight));
}

int ResolveWeight(int weight) { return weight == ABOVE_OPEN_POPUPS ? Popups().MaxPopupWeight() + 1 : weight; }

}  // namespace velmora
