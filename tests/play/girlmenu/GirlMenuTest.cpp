/*
 * Plays the girl menu from the player's side and holds its state against the local server's. A
 * test edits a saved game, goes to a girl's room, opens the menu from there and taps by node name,
 * then compares texts, quest reports, sent requests and balances. The menu applies a purchase
 * before the reply arrives, so values read right after a tap are the client's own guess, and those
 * read after WaitForServer are what the server has settled. ExpectGirlInSync joins the two views,
 * while injected faults and held replies pull them apart.
 */
#include "GirlsPlayTest.h"
#include "core/resources/ResourceManager.h"
#include "engine/platform/Http.h"
#include "engine/scene/Screen.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "girls/figure/UIGirl.h"
#include "support/ReplyTroubles.h"

namespace velmora {
namespace {

using localserver::FaultKind;
using testing::ElementsAre;
using testing::HasSubstr;

// Marina's red, green and blue traits take these, and she starts at their levels 2, 1 and 0.
constexpr int SHELL = 10;
constexpr int COFFEE = 12;
constexpr int STARFISH = 11;

class GirlMenuTest : public GirlsPlayTest {
 protected:
  // An empty tab leaves the menu on whichever one it opens with. Since the menu remembers its last
  // tab, a test that needs a certain panel should name it, unless the remembering is what it
  // tests.
  void Open(int girlId, std::string_view tab = {}) {
    Visit(girlId);
    driver.Tap("MenuButton");
    driver.WaitFor("GirlMenu");
    if (!tab.empty()) driver.Tap(tab);
  }

  /// The server has to agree with all that the menu has changed ahead of it.
  void ExpectGirlInSync() {
    // Flattens Marina's state into one list in a fixed order, so that two snapshots can be
    // compared value by value. Other girls are not covered, so a purchase made for the guide needs
    // its own checks.
    const auto progress = [] {
      std::vector<int> values;
      for (const auto& track : Girl(MARINA)->GemUpgrades) values.push_back(track->CurrentUpgradeLevel);
      for (const auto& gift : Girl(MARINA)->Gifts) values.push_back(gift->Owned);
      for (const auto& outfit : Girl(MARINA)->Outfits) values.push_back(outfit->IsAvailable);
      for (const auto& goal : Girl(MARINA)->Affections) {
        values.insert(values.end(), {goal->CurrentProgress, static_cast<int>(goal->CompleteState)});
      }
      return values;
    };
    // The snapshot has to be taken before the wait. Replies may correct the client, and a list
    // read afterwards would hide that the menu had shown something else.
    const std::vector<int> before = progress();
    WaitForServer();
    ExpectInSync();
    EXPECT_EQ(progress(), before);
  }
};

TEST_F(GirlMenuTest, EveryTabFitsInEveryLanguage) {
  StartWith([](Progress& progress) {
    // The edits put different states side by side for the screenshots: a trait at level 3, a
    // single coffee, all four facts known and one goal already claimed.
    progress.energy = 12;
    progress.items[COFFEE] = 1;
    progress.girls[MARINA].upgrades[1] = 3;
    progress.girls[MARINA].facts = {1, 2, 3, 4};
    progress.claimed_affections = {301};
    progress.girls[MARINA].stars = 4;
  });
  InAllLanguages([&](const std::string& suffix) {
    Open(MARINA);
    for (const std::string tab : {"Personality", "Gifts", "Affection", "Overview"}) {
      driver.Tap(tab + "Tab");
      driver.Wait(0.3f);
      EXPECT_TRUE(driver.IsShown(tab + "Panel"));
      CheckScreen("girl_menu_" + tab + suffix);
    }
  });
  // InAllLanguages ends with English, so the tall screenshot is taken in that language.
  Screen::SetHeight(Screen::MAX_HEIGHT);
  Open(GUIDE);
  CheckScreen("girl_menu_tall");
}

TEST_F(GirlMenuTest, ItKeepsItsTabButNotItsGirl) {
  StartWith();
  Open(MARINA);
  EXPECT_THAT(driver.TextOf("GirlFactsTitle"), HasSubstr("2/4"));
  // Facts are counted from zero: with 2 of 4 known, index 2 is the first one still hidden.
  EXPECT_EQ(driver.TextOf("Fact[2]/Description"), Locale::Get("unknown"));
  driver.Tap("GiftsTab");
  driver.Back();
  driver.WaitFor<UIDialogWindow>();

  Open(GUIDE);
  EXPECT_EQ(driver.TextOf("GirlMenu/GirlName"), Locale::Get(Girl(GUIDE)->Name));
  const auto isFull = [](Node* heart) {
    return heart->Get<Image>()->GetSprite() == SpriteById("full_heart");
  };
  EXPECT_EQ(std::ranges::count_if(driver.FindAll("Portrait/Heart"), isFull), 4);
  // No tab is tapped before this, so the button can be reached only if the menu reopened on Gifts.
  // The request must name gift 402, the guide's, and not one of Marina's, which are numbered from
  // 301.
  driver.Tap("Gift[1]/BuyButton");
  WaitForServer();
  EXPECT_THAT(Sent("unlock_girl_gift"), ElementsAre(HasSubstr("402")));
  driver.Tap("OverviewTab");
  const auto title = [](GemType type) {
    return Locale::Get(FindBy(StaticData::Data().Gems, &Gem::Type, type)->TitleLocalizationKey);
  };
  // If both girls loved the same gem, a trait left over from Marina would pass the next check
  // unnoticed.
  ASSERT_NE(Girl(GUIDE)->FavoriteGem, Girl(MARINA)->FavoriteGem);
  EXPECT_EQ(driver.TextOf("Loves/Trait"), title(Girl(GUIDE)->FavoriteGem));
  EXPECT_EQ(driver.TextOf("Dislikes/Trait"), title(Girl(GUIDE)->UnfavoriteGem));
  driver.Tap("GirlMenu/BackButton");
  driver.WaitFor<UIDialogWindow>();
}

TEST_F(GirlMenuTest, EnergyIsOfferedUntilItIsFull) {
  StartWith([](Progress& progress) { progress.energy = 5; });
  Open(MARINA);
  driver.Tap("Energy/Add");
  driver.Tap("BuyEnergyPopup/BuyButton");
  // The purchase fills energy from 5 to the cap of 20 and takes 20 of the 200 crystals in the
  // sample save. At the cap the button that offers more has to go.
  EXPECT_EQ(driver.TextOf("Energy/Amount"), "20/20");
  EXPECT_EQ(driver.TextOf("Crystals/Amount"), "180");
  EXPECT_FALSE(driver.IsShown("Energy/Add"));
  ExpectGirlInSync();
}

TEST_F(GirlMenuTest, ItemsBuyTheLastLevel) {
  StartWith();
  Open(MARINA, "PersonalityTab");
  WatchQuests();
  driver.Tap("RedUpgrade/BonusInfo");
  driver.WaitForText("+30%\nNext level: +50%");
  driver.Wait(1);
  driver.TapAt({540, 1700});

  // The step from level 2 to 3 costs 7 shells of the 9 held, which leaves 2. Level 3 is the last,
  // so both ways to pay disappear.
  EXPECT_EQ(driver.TextOf("RedUpgrade/ProgressText"), "9/7");
  driver.Tap("RedUpgrade/UpgradeButton");
  EXPECT_EQ(Held(SHELL), 2);
  EXPECT_TRUE(driver.IsShown("RedUpgrade/MaxGradeText"));
  EXPECT_FALSE(driver.IsShown("RedUpgrade/UpgradeButton") || driver.IsShown("RedUpgrade/CrystalsButton"));
  // In these reports the last number is the key: 10 is the shell item and 3 is Marina's id.
  // Reaching the last level adds a report of its own, without a key.
  EXPECT_THAT(questReports,
              ElementsAre("SpendItems 7 10", "UpgradeGirlSkill 1 3", "FullUpgradeGirlSkill 1 -"));
  ExpectGirlInSync();
}

TEST_F(GirlMenuTest, CrystalsStandInForMissingItemsAndAPromotionHalvesThem) {
  StartWith([](Progress& progress) { progress.items[COFFEE] = 1; });
  Open(MARINA, "PersonalityTab");
  BeginPromo(PromoType::HardHalfSpending);
  WatchQuests();
  // The step costs 4 coffees and 1 is held, so 3 are missing at a full price of 9 crystals. Half
  // of 9 is charged as 4, which takes 200 down to 196.
  EXPECT_EQ(driver.TextOf("GreenUpgrade/OldPrice"), "9");
  driver.Tap("GreenUpgrade/CrystalsButton");
  EXPECT_EQ(MainData().HardCurrency(), 196);
  EXPECT_EQ(driver.TextOf("GreenUpgrade/ProgressText"), "0/7");
  // The item report counts all 4 coffees, including the 3 that crystals replaced. The crystal
  // report carries the halved price.
  EXPECT_THAT(questReports, ElementsAre("SpendItems 4 12", "UpgradeGirlSkill 1 3", "SpendHardCurrency 4 -"));
  ExpectGirlInSync();
}

// The bubble that names where an item is found lies over the toasts: the crystals that an upgrade has just
// cost give way to it when it opens over them, and energy that comes in while it is open rises elsewhere.
TEST_F(GirlMenuTest, AnAmountGivesWayToTheItemsBubble) {
  StartWith([](Progress& progress) {
    // With no items at all, each row offers its crystal button, which the loop below relies on.
    for (auto& [item, count] : progress.items) count = 0;
    progress.energy = 4;
    progress.crystals = 500;
  });
  Open(MARINA, "PersonalityTab");
  // One row is used up per language, so the list must be at least as long as the languages in
  // InAllLanguages, or the iterator runs past its end. Green can appear twice because it starts at
  // level 1 and has two levels to go.
  const std::vector<std::string> rows{"GreenUpgrade", "BlueUpgrade", "PurpleUpgrade", "GreenUpgrade"};
  auto row = rows.begin();
  int energy = 4;
  InAllLanguages([&](const std::string& suffix) {
    driver.Tap(*row++ + "/CrystalsButton");
    driver.Wait(0.4f);
    driver.Tap("RedUpgrade/ItemButton");
    driver.WaitFor("Tooltips/Tooltip");
    driver.Wait(0.4f);
    CheckScreen("item_bubble_over_the_crystals_spent" + suffix);
    driver.Wait(3);

    // The running total goes 8, 12, 16, 20, so each round brings a real gain and the last one just
    // reaches the cap. The client learns of it at the Sync that follows.
    Backend().EditPlayer([&](localserver::Player& player) { player.progress.energy = energy += 4; });
    Sync();
    driver.Wait(1);
    CheckScreen("energy_beside_the_item_bubble" + suffix);
    driver.Wait(2);
    EXPECT_TRUE(driver.IsShown("Tooltips/Tooltip"));
    driver.Back();
    driver.WaitUntilGone("Tooltips/Tooltip");
  });
  EXPECT_THAT(crossingWatch.Crossings(), testing::IsEmpty());
  ExpectGirlInSync();
}

TEST_F(GirlMenuTest, ItemsThatArriveLateAreUsedInPlaceOfCrystals) {
  StartWith([](Progress& progress) { progress.items[STARFISH] = progress.items[COFFEE] = 0; });
  Open(MARINA, "PersonalityTab");
  Backend().EditPlayer([](localserver::Player& player) { player.GiveItem(COFFEE, 4); });
  Sync();
  EXPECT_TRUE(driver.IsShown("GreenUpgrade/UpgradeButton"));

  // Behind the row's back, so that its crystal button is stale.
  Backend().EditPlayer([](localserver::Player& player) { player.GiveItem(STARFISH, 5); });
  // The client's count is written directly to match the server's, because a Sync would refresh the
  // row, as it did for the coffee above. The tap must then use 2 of the 5 starfish and leave the
  // 200 crystals alone.
  FindById(StaticData::Data().Items, STARFISH)->Count = 5;
  driver.Tap("BlueUpgrade/CrystalsButton");
  EXPECT_EQ(Held(STARFISH), 3);
  EXPECT_EQ(MainData().HardCurrency(), 200);
  ExpectGirlInSync();
}

TEST_F(GirlMenuTest, AGiftIsBoughtAfterTheShopAndCompletesItsGoal) {
  StartWith([](Progress& progress) {
    progress.crystals = 45;
    progress.girls[MARINA].gifts = {301, 302, 303};
  });
  Open(MARINA, "GiftsTab");
  EXPECT_EQ(driver.TextOf("Gift[3]/Bonus[0]"), "+25%");
  WatchQuests();
  driver.Tap("Gift[3]/BuyButton");
  // The gift costs 50 and 45 are held, so the toast names the 5 that are missing. Nothing may be
  // sent to the server while the player is short.
  WaitForToastSeen(Locale::Get("not_enough_crystalls_description", 5));
  EXPECT_TRUE(Sent("unlock_girl_gift").empty());
  driver.Tap("CrystalsPanel/Pack[0]");
  driver.Tap("InformPopup/ConfirmButton");
  // The buy button is not tapped again: once the pack is confirmed, the purchase that was waiting
  // has to finish by itself.
  driver.WaitFor("Gift[3]/OwnedText");
  EXPECT_THAT(questReports, ElementsAre("BuyGirlGift 1 -", "SpendHardCurrency 50 -"));

  driver.Tap("AffectionTab");
  EXPECT_TRUE(driver.IsShown("Goal[1]/TakeRewardButton"));
  ExpectGirlInSync();

  driver.Back();
  driver.WaitFor<UIDialogWindow>();
  driver.Step();
  EXPECT_NE(driver.WaitFor<UIGirl>().GetSkeleton().ShownAttachment("wrist"), "") << "She wears it at once";
}

// The menu shows a purchase ahead of the server's reply. However that exchange goes, the player ends with
// what the server holds, and it is paid at most once.
TEST_F(GirlMenuTest, APurchaseEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  ExpectError("The server refused");  // For want of crystals.
  constexpr int CRYSTALS = 200;
  StartWith([](Progress& progress) {
    progress.crystals = CRYSTALS;
    progress.items[COFFEE] = 1;
    progress.girls[MARINA].gifts = {301, 302, 303};
  });
  // Taken before the first purchase and written back in each round, so that gift 304 is unowned
  // and green is at its old level every time.
  const localserver::GirlProgress marina = Backend().SavedProgress().girls.at(MARINA);
  const struct {
    std::string action, tab, button;
    int price;
  } purchases[] = {
      {"unlock_girl_gift", "GiftsTab", "Gift[3]/BuyButton", 50},
      {"upgrade_girl_skill", "PersonalityTab", "GreenUpgrade/CrystalsButton", 9},
  };
  AllowError(SERVER_FAILURE_ERROR);
  std::vector<ReplyTrouble> troubles = ReplyTroubles();
  troubles.push_back({"short on the server",
                      [](auto& server, auto&) {
                        // Five crystals are below both prices, 50 and 9, but the client still
                        // believes it has 200. It therefore shows the purchase and sends it once,
                        // and the server turns it down.
                        server.EditPlayer([](localserver::Player& player) { player.progress.crystals = 5; });
                      },
                      1, false});
  for (const auto& [action, tab, button, price] : purchases) {
    for (const auto& [name, trouble, sendings, isPaid] : troubles) {
      SCOPED_TRACE(action + ", " + name);
      Backend().EditPlayer([&](localserver::Player& player) {
        player.progress.crystals = CRYSTALS;
        player.progress.items[COFFEE] = 1;
        player.progress.girls[MARINA] = marina;
      });
      // Without this the client would start the round with the balance and gifts of the previous
      // one.
      Sync();
      Open(MARINA, tab);
      // The list of sent requests grows over the whole test, so each round compares its length
      // before and after.
      const size_t sentBefore = Sent(action).size();
      const auto gift = FindById(Girl(MARINA)->Gifts, 304);
      const auto green = FindBy(Girl(MARINA)->GemUpgrades, &GirlUpgrade::UpgradeType, GemType::Green);
      const int level = green->CurrentUpgradeLevel;

      trouble(Backend(), action);
      // Read after the trouble has been set up, since that may itself change the balance, as the
      // drop to 5 does.
      const int heldBefore = Backend().SavedProgress().crystals;
      const std::string questsBefore = SavedQuests(Backend());
      driver.Tap(button);
      WaitForServer();
      // Faults are lifted before ExpectGirlInSync talks to the server again, so that they strike
      // the purchase and not the check.
      Backend().ClearFaults();
      EXPECT_EQ(Sent(action).size() - sentBefore, sendings);
      if (!isPaid) EXPECT_EQ(SavedQuests(Backend()), questsBefore) << "counted for a quest";
      EXPECT_EQ(Backend().SavedProgress().crystals, heldBefore - (isPaid ? price : 0));
      EXPECT_EQ(MainData().HardCurrency(), Backend().SavedProgress().crystals);
      const bool isBought = action == "unlock_girl_gift" ? gift->Owned : green->CurrentUpgradeLevel > level;
      EXPECT_EQ(isBought, isPaid);
      ExpectGirlInSync();
      Popups().HideAll();
    }
  }
}

TEST_F(GirlMenuTest, AGiftTappedTwiceWhileItsReplyIsLostIsPaidOnce) {
  StartWith([](Progress& progress) {
    progress.crystals = 200;
    progress.girls[MARINA].gifts = {301, 302, 303};
  });
  Open(MARINA, "GiftsTab");
  Backend().AddFault({FaultKind::DropReply, "unlock_girl_gift"});
  // The spot is remembered before the first tap, because the button may be gone after it. The
  // second tap lands on the same place whatever is there by then.
  const Vec2 button = Driver::CenterOf(driver.WaitFor("Gift[3]/BuyButton"));
  driver.Tap("Gift[3]/BuyButton");
  driver.TapAt(button);
  WaitForServer();
  EXPECT_EQ(Sent("unlock_girl_gift").size(), 2u) << "Once, and once again for the lost reply";
  EXPECT_EQ(Backend().SavedProgress().crystals, 150);
  EXPECT_EQ(MainData().HardCurrency(), 150);
  EXPECT_TRUE(FindById(Girl(MARINA)->Gifts, 304)->Owned);
  ExpectGirlInSync();
}

// Spending that waits in the queue behind a refused purchase is charged by the server against its own
// balance, and the screen comes to show that balance.
TEST_F(GirlMenuTest, APurchaseRefusedAheadOfOthersLeavesThemPaid) {
  StartWith([](Progress& progress) {
    progress.crystals = 200;
    progress.items[COFFEE] = progress.items[STARFISH] = 0;
    progress.girls[MARINA].gifts = {301, 302, 303};
  });
  Open(MARINA, "GiftsTab");
  const auto gift = FindById(Girl(MARINA)->Gifts, 304);
  Backend().AddFault({FaultKind::Refuse, "unlock_girl_gift"});
  // Holding the refusal back for 1.5 s leaves time for the two upgrades to be bought while the
  // gift still looks paid for.
  Service<Http>().HoldNextReply("unlock_girl_gift", 1.5f);
  driver.Tap("Gift[3]/BuyButton");
  driver.Tap("PersonalityTab");
  driver.Tap("GreenUpgrade/CrystalsButton");
  driver.Tap("BlueUpgrade/CrystalsButton");
  ASSERT_TRUE(gift->Owned) << "The refusal has come before the upgrades were bought";
  // What the client took for both upgrades, worked out while the gift's 50 is still deducted.
  // After the refusal that 50 comes back, and 200 less this sum must remain on both sides.
  const int upgrades = 200 - 50 - MainData().HardCurrency();
  EXPECT_GT(upgrades, 0);

  WaitForServer();
  EXPECT_EQ(Sent("upgrade_girl_skill").size(), 2u);
  EXPECT_FALSE(gift->Owned);
  EXPECT_EQ(Backend().SavedProgress().crystals, 200 - upgrades);
  EXPECT_EQ(MainData().HardCurrency(), 200 - upgrades);
  ExpectGirlInSync();
}

TEST_F(GirlMenuTest, ARewardIsPaidOnce) {
  constexpr int COMPLIMENT = 44;
  StartWith([](Progress& progress) { progress.girls[MARINA].facts = {1, 2, 3, 4}; });
  Open(MARINA, "AffectionTab");
  const int before = Held(COMPLIMENT);
  driver.Tap("Goal[0]/TakeRewardButton");
  ExpectGirlInSync();
  EXPECT_EQ(Held(COMPLIMENT), before + 2);
  EXPECT_EQ(Sent("take_affection_reward").size(), 1u);

  // Opened without a tab, the menu must come back to Affection by itself, with the goal marked as
  // collected.
  Open(MARINA);
  EXPECT_TRUE(driver.IsShown("Goal[0]/CollectedIcon"));
  EXPECT_FALSE(driver.IsShown("Goal[0]/TakeRewardButton"));
}

TEST_F(GirlMenuTest, AnOutfitRewardIsPresentedAndCanBeWornAtOnce) {
  // Owning all four gifts completes the second goal, whose reward is the beach outfit. It has to
  // be available right after the tap, ahead of any wait for the server.
  StartWith([](Progress& progress) { progress.girls[MARINA].gifts = {301, 302, 303, 304}; });
  Open(MARINA, "AffectionTab");
  driver.Tap("Goal[1]/TakeRewardButton");
  EXPECT_TRUE(FindBy(Girl(MARINA)->Outfits, &GirlOutfitInfo::Type, OutfitType::Beach)->IsAvailable);
  driver.Tap("NewPhotoPopup/ViewButton");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::PhotoPopup));
  ExpectGirlInSync();
}

}  // namespace
}  // namespace velmora
