/*
 * Covers the way from the start popup into a match: choosing and buying power-ups, refusals,
 * closing the popup and starting with incomplete data. Tests open the popup through OpenPopup,
 * whose callback starts the match, and tap its slots by the paths kept in the fixture. They then
 * compare the popup, the match data and the requests that were sent, and several end with
 * ExpectInSync to compare the client with the server. The parameterised tests repeat the charge
 * and the refusal in four languages.
 */
#include "MatchTest.h"
#include "core/Areas.h"
#include "engine/base/EnumName.h"
#include "localserver/game/Player.h"
#include "match3/popups/MatchPopupInfos.h"
#include "support/ReplyTroubles.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

using localserver::Player;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class MatchStartTest : public MatchTest {
 protected:
  static constexpr char CANDY[] = "PowerUp[0]", ROSE[] = "PowerUp[1]", TOAST[] = "PowerUp[2]",
                        RAINBOW[] = "PowerUp[6]";

  void OpenPopup(StartMatchPopupData data = {MatchGameMode::Game, true}) {
    Select(POPPY);
    // The callback holds its own copy of the data, so the mode is still there when the popup calls
    // it after this method has returned.
    Popups().ShowPopup(UIpopupType::StartMatchPopup, data, 1,
                       PopupCallback::Unowned([data] { Flow().StartGame(data.mode); }));
  }
  void Use(std::string slot) { driver.Tap(slot + "/UseButton"); }
  void Buy(std::string slot) { driver.Tap(slot + "/BuyItemButton/Price"); }
};

TEST_F(MatchStartTest, ChosenPowerUpsAreUsedAndJoinTheGems) {
  // Rose, item 41, has to be bought first because none is owned. Night is the last time of day, so
  // starting the match must lead to the next day's morning.
  Begin({.editPlayer = [](Player& player) {
    player.progress.items[41] = 0;
    player.progress.time_of_day = DayTimeType::Night;
  }});
  std::vector<QuestGoalType> goals;
  // Takes the place of the usual quest update and records just the goals that concern power-ups,
  // in the order they are reported.
  Areas().Quests.UpdateQuestProgress = [&](QuestGoalType goal, int, std::optional<int>) {
    if (EnumName(goal).find("PowerUp") != std::string::npos) goals.push_back(goal);
  };
  OpenPopup();
  // The second tap on TOAST takes its choice back. That leaves candy, rainbow and the rose bought
  // below, which are the three use_item requests expected later.
  for (const char* slot : {RAINBOW, CANDY, TOAST, TOAST}) Use(slot);
  Buy(ROSE);
  EXPECT_EQ(driver.TextOf("StartMatchPopup/Cash"), "2240");
  EXPECT_TRUE(driver.IsShown(std::string(ROSE) + "/UsedSprite"));
  driver.Tap("StartButton");
  WaitForBoard();

  std::vector<GemType> added;
  // The list of gems opens with four that are there without power-ups, so the added ones begin at
  // index 4.
  for (size_t index = 4; index < CurrentMatch().Gems.size(); ++index)
    added.push_back(CurrentMatch().Gems[index]->Type);
  EXPECT_THAT(added, ElementsAre(GemType::PowerUp250Points, GemType::PowerUp500Points,
                                 GemType::PowerUpRainbowGem, GemType::AdditionalTurn, GemType::RemoveTurn));
  EXPECT_EQ(CurrentMatch().PowerUps.at(PowerUpType::RainbowGem)->Cooldown, 5);
  EXPECT_THAT(Sent("use_item"), SizeIs(3));
  using enum QuestGoalType;
  // The goals follow the order of the slots, not of the taps: candy counts as first, rose as
  // second, and rainbow, though tapped first, only as a power-up.
  EXPECT_THAT(goals, ElementsAre(UseFirstPowerUp, UsePowerUp, UseSecondPowerUp, UsePowerUp, UsePowerUp));
  EXPECT_THAT(Sent("start_game"),
              ElementsAre(testing::ContainsRegex("\"[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\"")));
  EXPECT_EQ(MainData().DayTime(), DayTimeType::Morning);
  EXPECT_EQ(MainData().Day(), 6);
  ExpectInSync();
}

TEST_F(MatchStartTest, APowerUpEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  static constexpr int ROSE_ITEM = 41;
  Begin();
  const auto rose = FindById(StaticData::Data().Items, ROSE_ITEM);
  AllowError(SERVER_FAILURE_ERROR);
  // Each entry brings a way to disturb the reply, how many times the purchase is then sent, and
  // whether the server ends up having charged for it.
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // Each round starts from no rose and 5000 cash. The server is edited first and Sync brings the
    // client level with it; otherwise the result of the round before would leak in.
    Backend().EditPlayer([](Player& player) {
      player.progress.items[ROSE_ITEM] = 0;
      player.progress.cash = 5000;
    });
    Sync();
    MainData().SetSelectedPowerUp(PowerUpType::None);
    // Sent keeps the requests of earlier rounds too, so only the difference counts.
    const size_t sentBefore = Sent("purchase_item").size();
    const std::string questsBefore = SavedQuests(Backend());
    trouble(Backend(), "purchase_item");
    OpenPopup();
    Buy(ROSE);
    WaitForServer();
    Backend().ClearFaults();
    EXPECT_EQ(Sent("purchase_item").size() - sentBefore, sendings);
    if (!isPaid) EXPECT_EQ(SavedQuests(Backend()), questsBefore) << "counted for a quest";
    // Paid and delivered go together: either the cost is gone and one rose is there, or 5000 and
    // none remain. The client must show the same, whichever reply it got.
    EXPECT_EQ(Backend().SavedProgress().cash, 5000 - (isPaid ? rose->Cost : 0));
    EXPECT_EQ(Backend().SavedProgress().items.at(ROSE_ITEM), isPaid ? 1 : 0);
    EXPECT_EQ(MainData().SoftCurrency(), Backend().SavedProgress().cash);
    EXPECT_EQ(driver.TextOf("StartMatchPopup/Cash"), ToText(Backend().SavedProgress().cash));
    ExpectInSync();
    Popups().HideAll();
    driver.Step();
  }
}

TEST_F(MatchStartTest, AChosenPowerUpThatIsNotOwnedBringsNoGem) {
  Begin({.editPlayer = [](Player& player) { player.progress.items[40] = 0; }});
  // Choosing directly, past the popup, gives a chosen power-up of which the player owns none.
  MainData().SetSelectedPowerUp(PowerUpType::PowerUp250Points);
  StartDate(POPPY);
  EXPECT_TRUE(CurrentMatch().PowerUps.Find(PowerUpType::PowerUp250Points));
  EXPECT_FALSE(FindBy(CurrentMatch().Gems, &Gem::Type, GemType::PowerUp250Points));
  EXPECT_THAT(Sent("use_item"), IsEmpty());
}

TEST_F(MatchStartTest, APromotionHalvesTheChargeButNotWhatHasToBeHeld) {
  Begin({.sampleSave = "events", .editPlayer = [](Player& player) {
           player.progress.items[42] = 0;
           player.progress.crystals = 4;
         }});
  OpenPopup();
  Buy(TOAST);
  // The full price is 6 and 4 crystals are held, so 2 are missing, although the promotion would
  // take only 3.
  WaitForToastSeen(Locale::Get("not_enough_crystalls_description", 2));
  driver.Tap("CrystalsPanel/Pack[0]");
  driver.Tap("InformPopup/ConfirmButton");
  // TOAST is not tapped again: once the pack is bought, the purchase goes on by itself. The
  // refused try sent nothing, hence a single request.
  driver.WaitFor(std::string(TOAST) + "/UsedSprite");
  driver.WaitForText("-3");
  EXPECT_THAT(Sent("purchase_item"), SizeIs(1));
  ExpectInSync();
}

TEST_F(MatchStartTest, ClosingDropsTheChoiceAndOnlyAClosablePopupCloses) {
  Begin();
  OpenPopup({MatchGameMode::SuperGame, true});
  Use(CANDY);
  // Rainbow is not allowed in a super game. Its refusal must leave the earlier choice of candy as
  // it was.
  Use(RAINBOW);
  WaitForToastSeen("You can't use that");
  EXPECT_EQ(MainData().SelectedPowerUp(), PowerUpType::PowerUp250Points);
  driver.Back();
  EXPECT_FALSE(Popups().CurrentPopup());
  EXPECT_EQ(MainData().SelectedPowerUp(), PowerUpType::None);

  OpenPopup({MatchGameMode::FirstGame, false});
  driver.Wait(1);
  driver.Back();
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::StartMatchPopup));
  EXPECT_FALSE(driver.IsShown("StartMatchPopup/CloseButton"));
  EXPECT_FALSE(driver.CanTap("ShopTab"));
}

TEST_F(MatchStartTest, WithoutASelectedZoneThePopupSaysSoAndCloses) {
  Begin();
  Select(POPPY);
  MainData().SetSelectedZone(nullptr);
  MainData().SetSelectedPowerUp(PowerUpType::PowerUp250Points);
  ExpectError("A match cannot start without a selected girl and zone");
  // The callback would start the match, so being called at all fails the test. The popup has to
  // close without it, drop the chosen power-up and leave the map usable.
  Popups().ShowPopup(UIpopupType::StartMatchPopup, StartMatchPopupData{MatchGameMode::Game, false}, 1,
                     PopupCallback::Unowned([] { ADD_FAILURE() << "The match was started"; }));
  driver.Wait(1);
  EXPECT_FALSE(Popups().CurrentPopup());
  EXPECT_EQ(MainData().SelectedPowerUp(), PowerUpType::None);
  EXPECT_TRUE(driver.CanTap("ShopTab"));
}

TEST_F(MatchStartTest, AMatchWithoutGoalOrPassionLevelStillRuns) {
  Begin();
  // Without date data there is no goal to reach, and without passion levels there is no next one,
  // which the screen shows as "0/0" and "Max".
  FindById(StaticData::Data().Girls, POPPY)->DateData.clear();
  StaticData::Data().Match3Data.PassionLevels.clear();
  ExpectError("Can't find date data in static data!");
  ExpectError("Can't find passion level in static data!");
  StartDate(POPPY);
  EXPECT_EQ(driver.TextOf("ScoreText"), "0/0");
  EXPECT_EQ(driver.TextOf("PassionLevelProgressText"), "Max");
}

TEST_F(MatchStartTest, ARefusedDungeonStartLiftsTheLock) {
  BeginInEvents();
  AllowError("start_dungeon_event_game");
  Flow().StartDungeonEventGame(DungeonLevel(24));
  // The lock is there as soon as the request is out, before any reply, and the refusal has to lift
  // it, or the player could do nothing more.
  EXPECT_TRUE(UIManager::Instance().IsLocked());
  WaitForServer();
  EXPECT_FALSE(UIManager::Instance().IsLocked());
  EXPECT_FALSE(driver.IsShown("MatchScreen"));
}

/// The crystals that a power-up costs rise from beside her, clear of the popup's words, in every language.
class PowerUpChargeTest : public MatchStartTest, public testing::WithParamInterface<LocalizationLanguage> {};

TEST_P(PowerUpChargeTest, RisesClearOfThePopupsWords) {
  Begin({.editPlayer = [](Player& player) { player.progress.items[42] = 0; }});
  Locale::Change(GetParam());
  OpenPopup();
  Buy(TOAST);
  // Without a promotion the whole price of 6 is taken.
  driver.WaitForText("-6");
  driver.Wait(1);
  CheckScreen("start_match_charge_" + EnumName(GetParam()));
  driver.WaitUntilGone("IncomeTooltip");
  EXPECT_THAT(crossingWatch.Crossings(), IsEmpty());
}

/// The popup is full of words, but the player is still told why the power-up was refused, in every language.
TEST_P(PowerUpChargeTest, TheReasonForARefusalIsSeenOnTheBusyPopup) {
  Begin();
  Locale::Change(GetParam());
  OpenPopup({MatchGameMode::SuperGame, true});
  Use(RAINBOW);
  const std::string reason = Locale::Get("avaliable_not_in_super_date");
  WaitForToastSeen(reason);
  CheckScreen("start_match_refusal_" + EnumName(GetParam()));
  driver.WaitUntil([&] { return !IsToastAskedFor(reason); });
}

// The empty first argument leaves the test names without a prefix, so they end in just the test
// and the language.
INSTANTIATE_TEST_SUITE_P(, PowerUpChargeTest,
                         testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                         LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace velmora
