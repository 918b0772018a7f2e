/*
 * Checks how a super date's level is paid for in items or crystals, opened and played, and how the
 * ladder, the simple tile, the ads offer and the ads badge report their state. The payment tests
 * tap through the popup, then compare the requests sent, the server's saved progress and the
 * client's level. That level is shared with the client's data, so its flags can be watched as
 * replies come in. Replies are held back where a second tap or a closed panel has to come before
 * the answer.
 */
#include "DialogTest.h"
#include "core/data/StaticConsts.h"
#include "dialog/superdate/UISuperGameLevel.h"
#include "engine/platform/Http.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "events/ads/AdsOfferPopupInfo.h"
#include "events/ads/UIAdsNotification.h"
#include "support/ReplyTroubles.h"

namespace velmora {
namespace {

using localserver::Player;
using testing::ElementsAre;
using testing::HasSubstr;

// VisitMarina has to run first in each test, as it finds the level and prepares the player.
class SuperDateTest : public DialogTest {
 protected:
  /// Marina's second level is next. The player has all of its first item, none of the others and no crystals.
  void VisitMarina() {
    Visit(MARINA);
    level = FindBy(Girl().SuperDateData, &SuperDateStaticData::Level, 2);
    // The list is copied into the edit. Needs are compared by pointer, so the first one alone gets
    // its full count and the others get zero.
    Backend().EditPlayer([needs = level->ItemsToUnlock](Player& player) {
      player.progress.crystals = 0;
      for (const auto& need : needs)
        player.progress.items[need->ItemsId] = need == needs[0] ? need->Count : 0;
    });
    Sync();
  }

  // Asks the button itself, so it needs the popup with StartMatchButton to be open.
  bool CanStart() const { return driver.Find("StartMatchButton")->Get<Button>()->IsInteractable(); }

  // Null until VisitMarina has run. It points to the client's own data, so IsOpen and Unlocked
  // change under it.
  std::shared_ptr<SuperDateStaticData> level;
};

TEST_F(SuperDateTest, IsPaidInItemsAndCrystalsAndThenPlayed) {
  VisitMarina();
  ASSERT_EQ(level->ItemsToUnlock.size(), 2u);
  for (LocalizationLanguage language : LANGUAGES) {
    Locale::Change(language);
    driver.Tap("SuperDateButton/Active");
    driver.Wait(0.5f);
    CheckScreen(Format("super_date_{0}", int(language)));
    driver.Back();
  }

  driver.Tap("SuperDateButton/Active");
  // The held reply makes the second tap fall while the first is still unanswered, and only one
  // request may come of the two.
  Service<Http>().HoldNextReply("open_girl_super_game", 1);
  driver.Tap("ItemToUnlock[0]/UnlockItemButton");
  driver.Tap("ItemToUnlock[0]/UnlockItemButton");
  WaitForServer();
  // One of the two items is handed over, which is not enough to start.
  EXPECT_FALSE(CanStart());
  // With no crystals the purchase leads to the packs. Once a pack is confirmed it goes on without
  // another tap, and is_force marks it as paid in crystals.
  driver.Tap("ItemToUnlock[1]/BuyStateButton");
  driver.Tap("CrystalsPanel/Pack[1]");
  driver.Tap("InformPopup/ConfirmButton");
  driver.WaitUntil([&] { return level->IsOpen; }, "an open level");
  EXPECT_THAT(Sent("open_girl_super_game"),
              ElementsAre(HasSubstr("\"is_force\":false"), HasSubstr("\"is_force\":true")));
  ExpectInSync();

  driver.Tap("StartMatchButton");
  driver.Tap("StartMatchPopup/StartButton");
  driver.WaitFor("MatchScreen");
  EXPECT_EQ(CurrentMatch().GameMode(), MatchGameMode::SuperGame);
}

TEST_F(SuperDateTest, AnItemBoughtWithCrystalsEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  VisitMarina();
  const std::shared_ptr<ItemToUnlock> bought = level->ItemsToUnlock[1];
  const int price = bought->Count * StaticConsts::COLLECTABLE_ITEM_COST;
  AllowError(SERVER_FAILURE_ERROR);
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    Backend().EditPlayer([&](Player& player) {
      player.progress.crystals = 100;
      // Takes the item back out of what was handed over, so that the next round can buy it again.
      std::erase(player.progress.girls[MARINA].super_date_items[level->Level], bought->ItemsId);
    });
    Sync();
    driver.Tap("SuperDateButton/Active");
    const size_t sentBefore = Sent("open_girl_super_game").size();
    trouble(Backend(), "open_girl_super_game");
    driver.Tap("ItemToUnlock[1]/BuyStateButton");
    WaitForServer();
    Backend().ClearFaults();
    const localserver::Progress after = Backend().SavedProgress();
    EXPECT_EQ(Sent("open_girl_super_game").size() - sentBefore, sendings);
    EXPECT_EQ(after.crystals, 100 - (isPaid ? price : 0));
    EXPECT_EQ(MainData().HardCurrency(), after.crystals);
    const std::vector<int> handedOver = after.girls.at(MARINA).super_date_items.at(level->Level);
    // The count catches an item handed over twice when the request is sent again.
    EXPECT_EQ(std::ranges::count(handedOver, bought->ItemsId), isPaid ? 1 : 0);
    EXPECT_EQ(bought->Unlocked, isPaid);
    ExpectInSync();
    Popups().HideAll();
    driver.Step();
  }
}

TEST_F(SuperDateTest, TheLadderShowsEachLevelsStateAndOpensTheNext) {
  VisitMarina();
  // Puts the ladder in place of the usual popup, so the same button in the room now opens it.
  Service<TemplateLibrary>().Define("Prefabs/Popups/SuperGamePopup",
                                    R"(<node extends="Prefabs/UI/Dialog/SuperGameLadder"/>)");
  driver.Tap("SuperDateButton/Active");
  driver.Wait(0.5f);
  CheckScreen("super_date_ladder");
  EXPECT_EQ(driver.TextOf("SuperGameLevel[0]"), "COMPLETED");
  EXPECT_EQ(driver.TextOf("SuperGameLevel[1]"), "UNLOCK");
  EXPECT_EQ(driver.TextOf("SuperGameLevel[2]"), "LOCKED");

  driver.Tap("SuperGameLevel[1]/Button");
  Service<Http>().HoldNextReply("open_girl_super_game", 2);
  driver.Tap("ItemToUnlock[0]/UnlockItemButton");
  // The item shows as unlocked before the held reply arrives.
  EXPECT_TRUE(level->ItemsToUnlock[0]->Unlocked);
  // The panel is closed while the reply is still on its way, and the late reply must not bring it
  // back.
  driver.Back();
  WaitForServer();
  EXPECT_FALSE(driver.IsShown("InfoPanel"));
}

TEST_F(SuperDateTest, TheSimpleTileSaysWhetherItsLevelIsOpenAndReportsIt) {
  VisitMarina();
  const auto tile = Instantiate<UISuperGameLevelNew>(UISuperGameLevelNew::TEMPLATE, Popups().GetNode());
  tile->GetNode().sortingOrder = 100;
  std::vector<int> chosen;
  // Level 1 is open already and level 2 is not. The same tile is set up twice, so a callback left
  // from the first round would add an extra number.
  for (const auto& [number, label] : {std::pair{1, "Start"}, {2, "Unlock"}}) {
    tile->Init(FindBy(Girl().SuperDateData, &SuperDateStaticData::Level, number),
               {this, [&](SuperDateLevel tapped) { chosen.push_back(tapped->Level); }});
    EXPECT_EQ(driver.TextOf("SuperGameLevelNew"), label);
    driver.Tap("SuperGameLevelNew/Button");
  }
  EXPECT_THAT(chosen, ElementsAre(1, 2));
  CheckScreen("super_date_tile");
}

using AdsTest = DialogTest;

TEST_F(AdsTest, TheCalendarsOfferReportsTheChoiceAndTheBadgeCountsDown) {
  Visit(MARINA);
  std::vector<bool> choices;
  for (const char* button : {"AdCalendarButton", "CloseButton", "StandartCalendarButton"}) {
    Popups().ShowPopup(UIpopupType::AdsOfferPopup,
                       AdsOfferPopupInfo{.Type = AdsOfferPopupType::CalendarReward,
                                         .callback = {this, [&](bool isAd) { choices.push_back(isAd); }}});
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.IsShown("AdsOfferPopup/Poppy"));
    CheckScreen("ads_offer_calendar");
    driver.Tap(button);
  }
  // Three buttons but two choices: the ad gives true, the standard reward false, and closing
  // reports nothing.
  EXPECT_THAT(choices, ElementsAre(true, false));

  using namespace std::chrono_literals;
  ProfileStaticData& profile = StaticData::Data().Profile;
  StaticData::Data().Consts.InterstitialAds = true;
  profile.InterstitialIsDisabled = false;
  // The badge drops whole days: 26 hours, 3 minutes and 4 seconds show as 02:03:04.
  profile.AllowInterstitialAfterDatetime = profile.UtcNow() + 26h + 3min + 4s;
  Instantiate<UIAdsNotification>("Prefabs/UI/Dialog/AdsNotification", Canvas())->Initialize();
  EXPECT_EQ(driver.TextOf("AdsNotification"), "02:03:04");
  // Once the moment has come, the running badge must change its text by itself within 1.5 seconds.
  profile.AllowInterstitialAfterDatetime = profile.UtcNow();
  driver.WaitForText(Locale::Get("sale_ads_notification_2"), 1.5f);
}

}  // namespace
}  // namespace velmora
