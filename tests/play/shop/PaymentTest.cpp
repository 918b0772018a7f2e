/*
 * Tests paying from the balance: what happens when it falls short, how promotions change the
 * charge, and how energy is refilled while replies are late or refused. Payments go through
 * PayOrOfferShop or the refill popup, which lead to the shop on a shortfall and resume the
 * purchase once a pack has made it up. Several tests deliberately let the client and the local
 * server disagree for a while, by editing the server without a Sync or by holding a reply. They
 * then check that both agree at the end.
 */
#include <set>

#include "ShopPlayTest.h"
#include "core/Areas.h"
#include "core/data/StaticData.h"
#include "engine/platform/Http.h"
#include "engine/templates/Template.h"
#include "engine/ui/Image.h"
#include "server/NewServerManager.h"
#include "ui/shop/EnergyRefill.h"
#include "ui/shop/Payment.h"
#include "ui/shop/UIItemToUnlockElement.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::Pair;
using PaymentTest = ShopPlayTest;

// A cash pack adds 600: 100 held against 1000 is 900 short, then 700 is 300 short, then 1300 is
// enough. A crystal pack adds 30: 10 against 70 is 60 short, then 40 is 30 short, then 70 covers
// the price exactly.
TEST_F(PaymentTest, AShortfallLeadsThroughTheShopUntilItIsMadeUp) {
  struct Case {
    CurrencyType currency;
    int price;
    const char *card, *firstShortfall, *secondShortfall;
  };
  StartWith(100, 10);
  for (const Case& test :
       {Case{CurrencyType::Soft, 1000, "CashPanel/Pack", "900 more cash", "300 more cash"},
        Case{CurrencyType::Hard, 70, "CrystalsPanel/Pack", "60 more crystals", "30 more crystals"}}) {
    std::vector<int> charges;
    // Buy merely records the charge and takes nothing from the balance, so the shortfalls depend
    // on the packs alone.
    const Payment payment{.Currency = test.currency, .Price = test.price, .Buy = {this, [&](int charge) {
                                                                                    charges.push_back(charge);
                                                                                  }}};
    PayOrOfferShop(payment);
    // Asked for twice on purpose: the repeat must not lead to a second charge, so the list ends
    // with a single entry.
    PayOrOfferShop(payment);
    driver.WaitForText(test.firstShortfall);
    BuyPack(test.card);
    driver.WaitForText(test.secondShortfall);
    EXPECT_TRUE(charges.empty());
    BuyPack(test.card);
    EXPECT_THAT(charges, ElementsAre(test.price));
    EXPECT_FALSE(Popups().CurrentPopup());
  }
}

TEST_F(PaymentTest, APromotionHalvesTheChargeButNotWhatHasToBeHeld) {
  StartWith(25, 0);
  SetPromo(PromoType::SoftHalfSpending, true);
  std::vector<int> charges;
  int givenUp = 0;
  const auto pay = [&](int price, bool isHalved) {
    PayOrOfferShop({.Currency = CurrencyType::Soft,
                    .Price = price,
                    .IsHalvedByPromo = isHalved,
                    .Buy = {this, [&](int charge) { charges.push_back(charge); }},
                    .OnGiveUp = {this, [&] { ++givenUp; }}});
  };
  // With 25 held, a price of 25 is charged as 12, half rounded down. The same price without the
  // promotion is charged in full, and still can be, as Buy has taken nothing.
  pay(25, true);
  pay(25, false);
  // Half of 26 is 13, which 25 would cover, but the whole 26 has to be held. The shop is offered
  // instead, and going back from it counts as giving up.
  pay(26, true);
  driver.Back();
  EXPECT_THAT(charges, ElementsAre(12, 25));
  EXPECT_EQ(givenUp, 1);
}

// The 500 cash would pay for each of the three attempts, so the one that is turned away is stopped
// by the pending reply and not by the balance.
TEST_F(PaymentTest, WhatTheServerChargesIsNotBoughtAgainBeforeItsReply) {
  StartWith(500, 0);
  int purchases = 0;
  const Payment payment{.Currency = CurrencyType::Soft,
                        .Price = 100,
                        .IsChargedByServer = true,
                        .Buy = {this, [&] {
                                  ++purchases;
                                  Server().PurchaseItem(40, 1);
                                }}};
  Service<Http>().HoldNextReply("api", 1);
  PayOrOfferShop(payment);
  // Still within the second for which the reply is held, so the next attempt meets an unanswered
  // purchase.
  driver.Wait(0.3f);
  PayOrOfferShop(payment);
  EXPECT_EQ(purchases, 1);

  WaitForServer();
  driver.Step();
  PayOrOfferShop(payment);
  EXPECT_EQ(purchases, 2);
}

TEST_F(PaymentTest, EnergyIsRefilledOnceAfterAVisitToTheShop) {
  StartWith(0, 12);
  CheckInAllLanguages("buy_energy", [] { OfferEnergyRefill(); });
  EXPECT_FALSE(driver.IsShown("AdsButton"));
  // The popup is still open from the last language. A refill costs 20 and 12 are held, so this
  // leads to the shop, and closing the shop must leave both energy and crystals as they were.
  driver.Tap("BuyEnergyPopup/BuyButton/Full");
  driver.Tap("CrystallShopPopup/CloseButton");
  EXPECT_EQ(MainData().EnergyCount(), 3);
  EXPECT_EQ(MainData().HardCurrency(), 12);

  std::vector<std::pair<QuestGoalType, int>> goals;
  // Takes the place of the quest handler so that the goals reported by the refill can be compared
  // in order.
  Areas().Quests.UpdateQuestProgress = [&](QuestGoalType type, int amount, auto) {
    goals.emplace_back(type, amount);
  };
  int refills = 0;
  const EnergyOffer offer{.OnRefilled = {this, [&] { ++refills; }}};
  SetPromo(PromoType::HardHalfSpending, true);  // The button must go on showing what is charged.
  OfferEnergyRefill(offer);
  // Offering twice must still end in one popup, one refill and one call of OnRefilled.
  OfferEnergyRefill(offer);
  driver.Tap("BuyEnergyPopup/BuyButton/Full");
  driver.WaitForText("8 more crystals");
  BuyPack("CrystalsPanel/Pack");
  // BuyPack has already waited for the pack. The refill that follows it is a request of its own
  // and needs another wait.
  WaitForServer();

  EXPECT_EQ(refills, 1);
  EXPECT_FALSE(Popups().CurrentPopup());
  EXPECT_EQ(Sent("refill_energy").size(), 1u);
  EXPECT_EQ(MainData().EnergyCount(), 20);
  // 12 + 30 from the pack - 20 for the refill = 22. The running promotion would have left 32 if it
  // applied here.
  EXPECT_EQ(MainData().HardCurrency(), 22);
  EXPECT_THAT(
      goals, ElementsAre(Pair(QuestGoalType::RechargeEnergy, 1), Pair(QuestGoalType::SpendHardCurrency, 20)));
  ExpectInSync();
}

TEST_F(PaymentTest, FullEnergyIsNeitherOfferedNorSold) {
  StartWith(0, 12);
  // Changes the server's save and then syncs, so both sides hold the same energy. Changing one
  // side alone would test a disagreement instead.
  const auto setEnergy = [&](int energy) {
    Backend().EditPlayer([=](localserver::Player& player) { player.progress.energy = energy; });
    Sync();
  };
  const std::string full = Locale::Get("max_energy");

  // It fills up during the visit to the shop: the pack arrives, and no refill is made.
  OfferEnergyRefill();
  driver.Tap("BuyEnergyPopup/BuyButton/Full");
  driver.WaitForText("8 more crystals");
  setEnergy(20);
  BuyPack("CrystalsPanel/Pack");
  driver.WaitForText(full);
  EXPECT_FALSE(Popups().CurrentPopup());
  // 12 + 30 = 42: the pack is kept and the 20 for the refill are not taken.
  EXPECT_EQ(MainData().HardCurrency(), 42);

  // It fills up while the offer is open: the offer says so.
  driver.Wait(5);  // For the toasts to go.
  // One below the full 20, which is still low enough for the offer to open.
  setEnergy(19);
  OfferEnergyRefill({.IsShortDescription = true});
  driver.WaitFor("BuyEnergyPopup");
  setEnergy(20);
  driver.Wait(0.5f);
  EXPECT_EQ(driver.TextOf("BuyEnergyPopup/DescriptionText"), full);
  CheckScreen("buy_energy_full");
  // The open popup follows the energy in both directions, so its usual description has to return.
  setEnergy(19);
  EXPECT_EQ(driver.TextOf("BuyEnergyPopup/DescriptionText"), Locale::Get("buy_energy_short_description"));

  // Full, it is not offered at all.
  Popups().HideAll();
  setEnergy(20);
  OfferEnergyRefill();
  driver.WaitForText(full);
  EXPECT_FALSE(Popups().CurrentPopup());
  // Covers the whole test: neither the visit to the shop nor the open offer may have sent a
  // refill.
  EXPECT_TRUE(Sent("refill_energy").empty());
  ExpectInSync();
}

TEST_F(PaymentTest, AReplyFromBeforeARefillDoesNotTakeItBack) {
  StartWith(0, 100);
  // The refill waits in the queue behind the late reply, or goes while that reply is still out.
  for (const float lateness : {2.0f, 5.0f}) {
    SCOPED_TRACE(lateness);
    Backend().EditPlayer([](localserver::Player& player) { player.progress.energy = 3; });
    Sync();
    // A point grows back on the server, and the reply that says so comes late.
    Backend().AdvanceTime(std::chrono::minutes(1));
    // Set before the request whose reply it is to delay. That reply knows nothing of the refill,
    // and applying it afterwards would put the energy back to the few points it had before.
    Service<Http>().HoldNextReply("api/action", lateness);
    Server().UpdateGirlZone(3, 0);
    driver.Tap("TopBar/row/node/AddEnergyButton");
    driver.Tap("BuyEnergyPopup/BuyButton/Full");
    // Gathers each energy value announced to listeners, so even a brief drop is caught. Looking
    // just at the end would miss a wrong value that was soon corrected.
    std::set<int> shown;
    MainData().OnMainDataChanged.Add(this, [&] { shown.insert(MainData().EnergyCount()); });
    WaitForServer();
    driver.Step();
    // The listener refers to a set that lives for one round, so it must be removed before the
    // round ends.
    MainData().OnMainDataChanged.Remove(this);
    EXPECT_THAT(shown, ElementsAre(20));
    EXPECT_FALSE(driver.IsShown("TopBar/row/node/AddEnergyButton"));
    ExpectInSync();
  }
  EXPECT_EQ(Sent("refill_energy").size(), 2u);
}

TEST_F(PaymentTest, ARefillThatTheServerRefusesCostsNothing) {
  StartWith(0, 100);
  // Her energy has grown full on the server a moment before the client counts it so.
  Backend().EditPlayer([](localserver::Player& player) { player.progress.energy = 20; });
  ExpectError("The server refused refill_energy");
  // There was no Sync after the edit, so the client still believes the energy is 3 and shows the
  // button.
  driver.Tap("TopBar/row/node/AddEnergyButton");
  driver.Tap("BuyEnergyPopup/BuyButton/Full");
  WaitForServer();
  driver.Step();
  EXPECT_EQ(MainData().HardCurrency(), 100);
  ExpectInSync();
}

TEST_F(PaymentTest, AShortfallLeftByARefusalOffersNoShopBeforeTheServersBalanceHasCome) {
  StartWith(0, 30);
  // A purchase elsewhere has been taken from the balance here, and the server refuses it.
  Backend().AddFault({localserver::FaultKind::Refuse, "upgrade_user_skill"});
  // Holds back the profile that the client asks for after the refusal. The steps below fall into
  // this gap, when the client knows of the refusal but not of the true balance.
  Service<Http>().HoldNextReply("api/profile", 2);
  // Leaves 10 of 30 on the client, though the server still has 30. The refill's 20 look out of
  // reach here and are not.
  Deduct(CurrencyType::Hard, 20);
  Server().UpgradeUserSkill(1);
  driver.WaitUntil([] { return Server().IsCatchingUp(); }, "the refusal");

  driver.Tap("TopBar/row/node/AddEnergyButton");
  driver.Tap("BuyEnergyPopup/BuyButton/Full");
  // Offering the shop now would ask the player to buy crystals for a shortfall that vanishes with
  // the profile. A request to wait is shown instead.
  EXPECT_FALSE(Popups().IsCurrentPopup(UIpopupType::CrystallShopPopup));
  EXPECT_TRUE(IsToastAskedFor(Locale::Get("wait_4_response")));
  WaitForServer();
  EXPECT_EQ(MainData().HardCurrency(), 30);

  Popups().HideAll();
  driver.Tap("TopBar/row/node/AddEnergyButton");
  driver.Tap("BuyEnergyPopup/BuyButton/Full");
  WaitForServer();
  // The same taps now succeed without the shop: 30 - 20 = 10.
  EXPECT_EQ(Backend().SavedProgress().crystals, 10);
  EXPECT_EQ(Backend().SavedProgress().energy, 20);
  ExpectInSync();
}

TEST_F(PaymentTest, AnItemRowOffersWhatFitsTheStock) {
  StartWith(0, 0);
  Node& list = Canvas().AddChild("Rows");
  list.SetSize({800, 600});
  list.sortingOrder = UIBasePopup::DEFAULT_ORDER;
  const auto row = Instantiate<UIItemToUnlockElementNew>(UIItemToUnlockElementNew::TEMPLATE, list);
  const auto item = FindById(StaticData::Data().Items, 10);
  const auto need = Share(ItemToUnlock{.ItemsId = item->Id, .Count = 5});
  const auto frameColor = [&] { return driver.Find("CellImage")->Get<Image>()->color; };
  item->Count = 2;
  // Init is repeated as it would be for a reused row. Its handlers must not pile up, which is why
  // exactly one tooltip is expected below.
  for (int repeat = 0; repeat < 3; ++repeat)
    row->Init(need, {this, [&] { need->Unlocked = true; }}, {this, [&] { item->Count = 5; }});
  driver.Step();

  EXPECT_EQ(driver.TextOf("ItemCountText"), "2/5");
  EXPECT_EQ(driver.TextOf("BuyStateButton"), "9");
  EXPECT_FALSE(driver.IsShown("UnlockItemButton"));
  EXPECT_EQ(frameColor(), Color::White());
  CheckScreen("item_row_short");

  driver.Tap("Rows/TooltipButton");
  driver.Wait(0.5f);
  const std::string tooltip = ItemTooltipText(*item);
  EXPECT_THAT(tooltip, testing::StartsWith(Locale::Get(item->TitleKey) + "\n("));
  EXPECT_EQ(std::ranges::count(driver.Texts(), tooltip), 1);
  driver.TapAt({20, 20});

  // The second callback raises the stock to 5. Init is not called again, so the row has to refresh
  // itself after the purchase.
  driver.Tap("BuyStateButton/Full");
  EXPECT_EQ(driver.TextOf("ItemCountText"), "5/5");
  EXPECT_EQ(frameColor(), (Color{0, 1, 0, 1}));
  EXPECT_FALSE(driver.IsShown("BuyStateButton"));
  CheckScreen("item_row_enough");

  // The stock is emptied before unlocking: a row that is unlocked must stay so and not return to
  // offering a purchase, even at 0 of 5.
  item->Count = 0;
  driver.Tap("UnlockItemButton");
  EXPECT_EQ(driver.TextOf("UnlockItemButton"), "Unlocked");
  EXPECT_FALSE(driver.IsShown("BuyStateButton"));
}

}  // namespace
}  // namespace velmora
