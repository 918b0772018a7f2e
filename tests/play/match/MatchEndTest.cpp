/*
 * Follows a match from its last move back to the map, or to the dialog it came from. Tests start a
 * date or a level, end it by Finish, by the bot or by calling ShowGameResults directly, and then
 * check the popups, the requests, the analytics and the state left behind. ExpectBackOnTheMap is
 * the common end point, which proves that nothing of the match survives. Faults on the local
 * server and an unreachable network cover the endings that cannot be saved. The parameterised
 * tests at the end check in four languages how the rewards of a date are laid out on the map.
 */
#include "MatchTest.h"
#include "core/Areas.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "engine/base/EnumName.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "localserver/game/Player.h"
#include "map/activity/NewActivityManager.h"
#include "match3/flow/MatchRules.h"
#include "match3/popups/MatchPopupInfos.h"
#include "match3/screen/UIMatch3Window.h"
#include "support/MatchBot.h"
#include "support/StrayTaps.h"

namespace velmora {
namespace {

using localserver::Player;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class MatchEndTest : public MatchTest {
 protected:
  /// Records the goals about dates that are reported from now on.
  void WatchDateGoals() {
    // The assignment takes the place of the handler that was there, so goals go to this list
    // instead of to the quests. It has to come before the match ends, as goals reported earlier
    // are not recorded.
    Areas().Quests.UpdateQuestProgress = [this](QuestGoalType goal, int, std::optional<int>) {
      using enum QuestGoalType;
      if (goal == Date || goal == DateFarm || goal == SuperDate || goal == SuperDateFarm)
        goals.push_back(goal);
    };
  }

  // Waiting for the match screen to go comes first, because the remaining checks read the state at
  // once. They cover the board, the match, the chosen power-up and the stored match.
  void ExpectBackOnTheMap() {
    driver.WaitUntilGone("MatchScreen");
    EXPECT_TRUE(driver.IsShown("MapTab"));
    EXPECT_THAT(Flow().Board().Cells(), IsEmpty());
    EXPECT_FALSE(CurrentMatch().IsMatch3Active());
    EXPECT_EQ(MainData().SelectedPowerUp(), PowerUpType::None);
    // Joining the two stored ids lets one comparison show that both are empty, whichever kind of
    // match was played.
    EXPECT_EQ(
        Service<Settings>().GetString(MATCH_ID_KEY) + Service<Settings>().GetString(DUNGEON_MATCH_ID_KEY),
        "");
  }

  void StartLevel(int id) {
    Flow().StartDungeonEventGame(DungeonLevel(id));
    WaitForBoard();
  }

  static int Badge(ActivityType type) { return NewActivityManager::Instance().GetActivityCount(type); }

  std::vector<QuestGoalType> goals;
};

TEST_F(MatchEndTest, AWonDateBringsAHeartItsRewardsAndAPhoto) {
  // An account that has already rated keeps the request for a rating from joining the popups that
  // follow the date.
  Begin({.editPlayer = [](Player& player) { player.progress.account.rated = true; }});
  WatchDateGoals();
  MainData().SetSelectedPowerUp(PowerUpType::Compliment);
  StartDate(POPPY);
  CurrentMatch().SetBuyTurnsPower(2);
  Finish(true);
  // A date won for the first time counts towards both goals. A repeated one counts only as
  // DateFarm, as a later test shows.
  EXPECT_THAT(goals, ElementsAre(QuestGoalType::Date, QuestGoalType::DateFarm));
  EXPECT_TRUE(driver.IsShown("PhotoIcon"));
  EXPECT_EQ(driver.TextOf("RewardTransform/RewardElement[0]"), "100");
  EXPECT_FALSE(driver.IsShown("NoRewardsText"));
  EXPECT_THAT(Reported("complete_match"),
              ElementsAre(AllOf(HasSubstr(R"("is_win":true)"), HasSubstr(R"("date_level":5)"),
                                HasSubstr(R"("g_soft":100)"), HasSubstr(R"("s_extra_turns_crystalls":22)"),
                                HasSubstr(R"("is_farm":false)"))));

  driver.Tap("Match3ResultPopup/ConfirmButton");
  ExpectBackOnTheMap();
  driver.WaitFor("PhotoPopup");
  // The news waits behind the photo: the badge is still 0 while the popup is open and rises after
  // it is closed and the rewards have been shown.
  EXPECT_EQ(Badge(ActivityType::NewMessage), 0);
  driver.Wait(1);
  driver.Back();
  driver.WaitForText("+100");
  driver.WaitForText(Locale::Get("new_photo"));
  EXPECT_GT(Badge(ActivityType::NewMessage), 0);
  EXPECT_EQ(Service<Settings>().GetInt("Current_game_count"), 1);
  ExpectInSync();
}

TEST_F(MatchEndTest, ADateIsPlayedByPointerFromTheMapToTheMap) {
  Begin({.editPlayer = [](Player& player) { player.progress.account.rated = true; }});
  // Everything up to the board is reached by taps, where the other tests start the date by a call.
  // This covers the buttons on the way and the power-up picked before the start.
  driver.Tap("Girl3");
  driver.Tap("VisitButton (Tutorial)");
  driver.Tap("DateButton/Active");
  driver.Tap("PowerUp[0]/UseButton");
  driver.Tap("StartButton");
  MatchBot bot(driver);
  for (int move = 0; move < 3 && bot.WaitForTurn(); ++move) bot.Play(bot.BestChain());
  driver.Wait(0.8f);
  driver.Screenshot("match_in_play");
  bot.Win();
  driver.Tap("Match3ResultPopup/ConfirmButton");
  ExpectBackOnTheMap();
  ExpectInSync();
}

TEST_F(MatchEndTest, APhotoThatTheGalleryCannotHoldIsAnnouncedAllTheSame) {
  // At this size the gallery has no room for the new photo, so an offer of more room comes up in
  // place of the photo. It is closed without buying, and the news must appear regardless.
  Begin({.editPlayer = [](Player& player) { player.progress.gallery_size = 14; }});
  StartDate(POPPY);
  Finish(true);
  driver.Back();
  driver.Tap("BuyGalleryPopup/CloseButton");
  driver.WaitForText(Locale::Get("new_photo"));
  EXPECT_FALSE(driver.IsShown("PhotoPopup"));
}

TEST_F(MatchEndTest, TapsAtFourteenASecondFromTheResultBuyNoRoomForThePhotoUntilTheOfferIsSeen) {
  Begin({.editPlayer = [](Player& player) {
    player.progress.gallery_size = 14;
    // Enough crystals for the pack, so that a stray tap on its button would really spend them. The
    // balance of 30 is checked after the tapping.
    player.progress.crystals = 30;
  }});
  StartDate(POPPY);
  Finish(true);
  // The finger that takes the result goes on tapping, and the crystal pack rises where it taps.
  const Vec2 result = Driver::CenterOf(driver.WaitFor("Match3ResultPopup/ConfirmButton"));
  StrayTaps(driver).UntilSeen("BuyGalleryPopup/Pack[1]/BuyButton", result);
  WaitForServer();
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::BuyGalleryPopup));
  EXPECT_THAT(Sent("update_gallery_size"), IsEmpty());
  EXPECT_EQ(MainData().HardCurrency(), 30);

  // The same button has to work for a deliberate tap, with exactly one purchase sent.
  driver.Tap("BuyGalleryPopup/Pack[1]/BuyButton");
  WaitForServer();
  EXPECT_THAT(Sent("update_gallery_size"), SizeIs(1));
  ExpectInSync();
}

TEST_F(MatchEndTest, AResultWithoutRewardsSaysSoRatherThanShowAnEmptyPanel) {
  Begin({});
  StartDate(POPPY);
  // The popup is opened directly with no rewards filled in, because an ordinary win pays
  // something.
  Popups().ShowPopup(
      UIpopupType::Match3ResultPopup,
      Match3ResultPopupInfo{
          .Mode = MatchGameMode::Game, .IsWin = true, .Girl = FindById(StaticData::Data().Girls, POPPY)});
  driver.WaitFor("Match3ResultPopup/ConfirmButton");
  EXPECT_FALSE(driver.IsShown("RewardTransform"));
  EXPECT_EQ(driver.TextOf("NoRewardsText"), Locale::Get("result_no_rewards"));
}

TEST_F(MatchEndTest, RepeatedAndLostDatesCountLess) {
  Begin({.editPlayer = [](Player& player) {
    player.progress.account.rated = true;
    player.progress.girls[MARINA].super_date_items[2] = {12, 10};
  }});
  WatchDateGoals();
  StartDate(MARINA);
  Finish(true);
  // Her date has been won before, so it brings no photo and is reported as a farm.
  EXPECT_FALSE(driver.IsShown("PhotoIcon"));
  driver.Back();
  EXPECT_THAT(Reported("complete_match"), ElementsAre(HasSubstr(R"("is_farm":true)")));

  // The lost super date brings up a tutorial on the map, which is hidden so that the next date can
  // start.
  StartDate(MARINA, MatchGameMode::SuperGame);
  Finish(false);
  driver.Tap("Match3ResultPopup/CloseButton");
  ExpectBackOnTheMap();
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::ExtraTutorialPopup));
  Popups().HideAll();

  StartDate(MARINA, MatchGameMode::SuperGame);
  Finish(true);
  EXPECT_TRUE(driver.IsShown("StarsTransform"));
  // The list spans all three dates: the repeated one gives DateFarm, the lost one adds nothing,
  // and the first won super date gives both of its goals.
  EXPECT_THAT(goals,
              ElementsAre(QuestGoalType::DateFarm, QuestGoalType::SuperDate, QuestGoalType::SuperDateFarm));
}

TEST_F(MatchEndTest, TheFifthWonDateAsksForARatingOnTheMap) {
  Begin({.editPlayer = [](Player& player) {
    // Four dates are won already, so the one played here is the fifth. The account must be
    // unrated, or there would be nothing to ask.
    player.progress.dates_won = 4;
    player.progress.account.rated = false;
  }});
  StartDate(MARINA);
  Finish(true);
  driver.Tap("Match3ResultPopup/ConfirmButton");
  driver.WaitFor("RateUsPopup");
  ExpectBackOnTheMap();
  WaitForServer();
  EXPECT_THAT(Sent("update_rate_us_show_time"), ElementsAre(HasSubstr("false")));
  EXPECT_THAT(Reported("show_rate_me"), SizeIs(1));
  driver.Back();
  EXPECT_FALSE(Popups().CurrentPopup());
}

TEST_F(MatchEndTest, AFirstDateGoesBackToItsDialogAndKeepsTheNewsForTheEnd) {
  Begin({.editPlayer = [](Player& player) { player.progress.girls[2].met = false; }});
  Select(2);
  // The dialog named here is the one that continues after the match, which is why the win leads to
  // the dialog screen and not to the map.
  Flow().StartGame(MatchGameMode::FirstGame, "girl_2_sd_after");
  WaitForBoard();
  EXPECT_THAT(Sent("complete_girl_start_dialog"), SizeIs(1));
  Finish(true);
  driver.Tap("Match3ResultPopup/ConfirmButton");
  driver.WaitFor("DialogScreen");
  driver.Wait(1);
  // News is held back while the dialog runs. Both calls to end a dialog are needed before the
  // badge goes from 0 to 1.
  EXPECT_EQ(Badge(ActivityType::NewPhoto), 0);

  Dialogs().EndCurrentDialog();
  Dialogs().EndCurrentDialog();
  EXPECT_EQ(Badge(ActivityType::NewPhoto), 1);
}

TEST_F(MatchEndTest, LeavingAsksFirstAndSendsOnlyAnalytics) {
  Begin();
  StartDate(POPPY);
  // While the board takes no input, Back must not open the question about leaving.
  CurrentMatch().SetInteractable(false);
  driver.Back();
  EXPECT_FALSE(Popups().CurrentPopup());
  CurrentMatch().SetInteractable(true);

  driver.Back();
  // The question itself blocks the board, and choosing to continue has to unblock it, or the match
  // could not be played on.
  EXPECT_FALSE(CurrentMatch().Interactable());
  driver.Tap("LeaveMatchPopup/ContinueButton");
  EXPECT_TRUE(CurrentMatch().Interactable());

  driver.Tap("MatchScreen/BackButton");
  driver.Tap("LeaveMatchPopup/LeaveButton");
  ExpectBackOnTheMap();
  WaitForServer();
  EXPECT_THAT(Reported("complete_match"), ElementsAre(HasSubstr(R"("is_win":false)")));
  // Reason 2 stands for leaving by the button, and reason 1 below for quitting the game during a
  // date. Neither sends the completion of the date to the server.
  EXPECT_THAT(Reported("left_match"), ElementsAre(HasSubstr(R"("leave_reason":2)")));
  EXPECT_THAT(Sent("complete_game"), IsEmpty());

  StartDate(POPPY);
  Quit();
  // Contains is used because the report of the earlier departure may still be in the list.
  EXPECT_THAT(Reported("left_match"), Contains(HasSubstr(R"("leave_reason":1)")));
}

TEST_F(MatchEndTest, AMatchThatAwaitsItsResultCannotBeLeft) {
  Begin();
  StartDate(POPPY);
  // The network goes away just before the result is sent, so the request fails and the offline
  // popup appears. Once the network is back and the popup is hidden, the request is repeated.
  Service<Http>().isReachable = false;
  Flow().ShowGameResults(true);
  driver.WaitUntil([] { return bool(Popups().CurrentPopup()); }, "the offline popup");
  Service<Http>().isReachable = true;
  Popups().HideAll();
  driver.WaitUntil([] { return CurrentMatch().Interactable(); }, "the request to be sent again");
  // The window is asked to go back while the result is still on its way. No question may open, and
  // the result has to arrive as usual.
  driver.Find<UIMatch3Window>()->ShowPreviousWindow();
  EXPECT_FALSE(Popups().CurrentPopup());
  driver.WaitFor("Match3ResultPopup");
}

TEST_F(MatchEndTest, AFailedCompletionIsToldAndLeadsToTheMap) {
  Begin();
  StartDate(POPPY);
  // The refused request is expected to log an error, which has to be allowed beforehand for the
  // test to pass.
  AllowError("");
  Backend().AddFault({localserver::FaultKind::Refuse, "complete_game"});
  Flow().ShowGameResults(true);
  driver.WaitForText(Locale::Get("match_not_saved_description"));
  driver.Tap("InformPopup/ConfirmButton");
  ExpectBackOnTheMap();
}

TEST_F(MatchEndTest, AnOpeningDateThatWasNotSavedIsPlayedAgain) {
  Start({.editPlayer = [](Player& player) { player.progress.tutorial_steps = {1000}; }});
  driver.Wait(1);
  Flow().StartGame(MatchGameMode::FirstGame, "girl_3_sd_after");
  WaitForBoard();
  AllowError("");
  Backend().AddFault({localserver::FaultKind::Refuse, "complete_game"});
  Flow().ShowGameResults(true);
  // An ordinary date that was not saved leads to the map. The opening one starts over at the first
  // line of its dialog, with the map still out of reach.
  driver.Tap("InformPopup/ConfirmButton");
  driver.WaitForText(Locale::Get("girl_3_sd_1"));
  EXPECT_FALSE(driver.IsShown("MapTab"));
}

TEST_F(MatchEndTest, TechnicalWorksStopTheBoard) {
  Begin();
  StartDate(POPPY);
  AllowError("");
  Backend().AddFault({localserver::FaultKind::Unavailable, "profile"});
  // No sync is forced: the fault waits for the game's own next request for the profile, hence the
  // long limit of 40 seconds.
  driver.WaitFor("TechWorksPopup", 40);
  EXPECT_THAT(Flow().Board().Cells(), IsEmpty());
  driver.Tap("TechWorksPopup/ConfirmButton");
  WaitUntilLoaded();
  // A full date after the reload proves that the interrupted match left nothing behind that would
  // block a new one.
  StartDate(POPPY);
  Finish(false);
}

TEST_F(MatchEndTest, ALevelThatIsLeftOrLostLeadsToTheMapAndTakesNoTime) {
  BeginInEvents();
  // Remembered before the first level, to show at the end that neither leaving nor losing moved
  // the time of day on.
  const DayTimeType time = MainData().DayTime();
  StartLevel(1);
  CheckScreen("match_dungeon");
  driver.Back();
  driver.Wait(1);
  CheckScreen("match_dungeon_leave");
  driver.Tap("DungeonEventLeaveMatchPopup/LeaveButton");
  ExpectBackOnTheMap();
  // Unlike a date that is left, a level that is left reports no completed match. The lost one
  // below is sent to the server, which makes one request for the two levels.
  EXPECT_THAT(Reported("complete_match"), IsEmpty());

  StartLevel(1);
  MatchBot(driver).Lose();
  ExpectBackOnTheMap();
  EXPECT_THAT(Sent("complete_dungeon_event_game"), SizeIs(1));
  EXPECT_EQ(MainData().DayTime(), time);
}

TEST_F(MatchEndTest, AWonLevelWhoseComicIsMissingLeadsToTheMap) {
  BeginInEvents();
  StartLevel(1);
  // With the comics removed from the data, the win has no picture to show. The score is then
  // raised to the goal, so that the level counts as won.
  std::erase_if(StaticData::Data().Photos,
                [](const auto& photo) { return photo->Type == PhotoType::Comics; });
  CurrentMatch().SetScore(CurrentMatch().GoalScore());
  Flow().ShowGameResults(true);
  ExpectBackOnTheMap();
}

TEST_F(MatchEndTest, ALevelOfAnEventThatHasEndedIsNotReported) {
  BeginInEvents();
  StartLevel(1);
  // The event ends on the server while the level is still being played, and the sync tells the
  // game before the result is shown. The player gets an explanation, and nothing is sent.
  Backend().EditPlayer([](Player& player) { player.End(localserver::HappeningKind::Dungeon, 1); });
  Sync();
  Flow().ShowGameResults(true);
  driver.WaitForText(Locale::Get("de_event_ended_description"));
  driver.Back();
  ExpectBackOnTheMap();
  EXPECT_THAT(Sent("complete_dungeon_event_game"), IsEmpty());
}

/// What a date brings rises clear of the town's names and of the girls' faces, and gives way to the offer of
/// a place that the date has made ready, in every language.
class DateRewardsTest : public MatchEndTest, public testing::WithParamInterface<LocalizationLanguage> {
 protected:
  static constexpr int ELISE = 2, CAMERA = 17;

  // Returns once the match screen is gone. The rewards, photo or offer that follow on the map are
  // left for the caller to wait for.
  void Win(int girlId) {
    StartDate(girlId);
    Finish(true);
    driver.Tap("Match3ResultPopup/ConfirmButton");
    ExpectBackOnTheMap();
  }
};

TEST_P(DateRewardsTest, RiseClearOfTheTownAndGiveWayToTheOfferThatFollows) {
  const std::string language = EnumName(GetParam());
  Begin({.editPlayer = [](Player& player) {
    player.progress.account.rated = true;
    // The park asks for one more of her hearts.
    player.progress.girls[ELISE].hearts = 3;
    // This and the hearts leave the place one win short of ready: the date with Elise brings her
    // hearts from 3 to 4, and the offer follows. The date with Marina comes first and shows the
    // rewards without an offer.
    player.progress.items[CAMERA] = 4;
  }});
  Locale::Change(GetParam());
  Win(MARINA);
  driver.WaitFor("IncomeTooltip/MainObject");
  driver.Wait(1);
  CheckScreen("date_rewards_" + language);
  // The first rewards have to be gone before the next date starts, so that the two sets are not
  // mixed.
  driver.WaitUntilGone("IncomeTooltip");

  Win(ELISE);
  driver.WaitFor("PhotoPopup");
  driver.Wait(1);
  driver.Back();
  driver.WaitUntil([] { return Popups().IsCurrentPopup(UIpopupType::VisitGirlPopup); }, "the offer");
  driver.Wait(1);
  CheckScreen("date_unlock_offer_" + language);
  driver.Wait(3);
  // Checked once at the end, after three more seconds on the map, so it covers what rose after
  // either date.
  EXPECT_THAT(crossingWatch.Crossings(), IsEmpty());
}

// The generator names each case after its language, the same name that the screenshots carry.
INSTANTIATE_TEST_SUITE_P(, DateRewardsTest,
                         testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                         LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace velmora
