/*
 * Plays the puzzle event's league through the running game: the table with its tabs, the place
 * ticker on the hub, the announcement of a new league and the ways of earning points. Most tests
 * begin with StartAt, which puts the player at a chosen place, and then move the player on the
 * local server. MoveTo also syncs the game at once, while a bare EditPlayer leaves the game to
 * find out by itself. What the screen shows is then read back through the driver, so waits must
 * cover the animations between a change and its check.
 */
#include "LeagueFixture.h"
#include "core/data/Session.h"
#include "engine/base/Time.h"
#include "events/puzzle/UIPuzzleEventButton.h"
#include "events/puzzle/UIPuzzleEventLeagueChangedPopup.h"
#include "match3/flow/Match3GameplayManager.h"
#include "support/MatchBot.h"
#include "support/StrayTaps.h"

namespace velmora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char ANNOUNCEMENT[] = "PuzzleEventLeagueChangedPopup";

class LeagueTest : public LeagueFixture {
 protected:
  // Comparing the whole list of highlights with the one under the given tab proves that this tab
  // is selected and that no other is.
  void ExpectTab(const std::string& tab, const std::string& places) {
    EXPECT_THAT(driver.FindAll("Insets/Selected"), ElementsAre(driver.Find(tab + "/Selected")));
    EXPECT_EQ(driver.TextOf("LeagueCard/RankText"), places);
  }

  /// "top", "bottom" or "hidden".
  std::string PinnedRow() const {
    // The plate is not found while the player's own row is in view, so null means hidden.
    // Otherwise the sign of its height tells the edge it is pinned to.
    const Node* plate = driver.Find("EternityPlayerPlate");
    return !plate ? "hidden" : plate->LocalPosition().y > 0 ? "top" : "bottom";
  }

  /// The place whose row is at the top of the table's view.
  int TopPlace() const {
    // The scroll offset is measured in row heights and rounded: an offset of 28 rows means that
    // place 29 is on top. Rounding absorbs a small remainder when the table has come to rest.
    const Node& rows = *driver.Find("LeaderboardParent");
    return 1 + static_cast<int>(std::lround(rows.AnchoredPosition().y / rows.Child(0).Size().y));
  }

  /// The ticker's places from the top, with the player's last.
  std::vector<std::string> TickerPlaces() const {
    std::vector<std::string> places;
    // The texts share one path, so the index picks them out in the order in which the driver finds
    // them.
    for (size_t i = 0; i < driver.FindAll("PlaceTicker/PlaceText").size(); ++i) {
      places.push_back(driver.TextOf(Format("PlaceTicker/PlaceText[{0}]", i)));
    }
    return places;
  }
};

TEST_F(LeagueTest, BerriesFromADateLiftThePlayerIntoALeague) {
  Start({.sampleSave = "events"});
  driver.WaitFor("StartPuzzleEventPopup");
  EXPECT_THAT(Sent("start_puzzle_event"), SizeIs(1));
  EXPECT_EQ(PuzzleEvent().place, 100);

  driver.Tap("EarnMojoOption1/ActionButton");
  EXPECT_EQ(Popups().CurrentPopup()->PopupType, UIpopupType::VisitGirlPopup);
  driver.Tap("VisitButton (Tutorial)");
  driver.Tap("DateButton/Active");
  driver.Tap("StartMatchPopup/StartButton");
  // Six berries are gathered by real moves before the bot wins, which is why the score is expected
  // to be at least 6 later on.
  MatchBot bot(driver);
  while (CurrentMatch().Berries() < 6 && bot.WaitForTurn()) bot.Play(bot.BestChain());
  bot.Win();
  driver.Tap("Match3ResultPopup/ConfirmButton");

  driver.WaitFor(ANNOUNCEMENT);
  EXPECT_GE(PuzzleEvent().playerScore.score, 6);
  // The score on the screen's side must be the one that the server has saved, not just a local
  // estimate.
  EXPECT_EQ(PuzzleEvent().playerScore.score, Backend().SavedProgress().league.score);
  EXPECT_EQ(driver.TextOf("BannerTitle"), "Moving up!");
  driver.Wait(3);
  EXPECT_EQ(driver.TextOf("MyPlace/PlaceText"), ToText(PuzzleEvent().place));
  // The count is taken again at the end, so a second start request sent during the date or after
  // it would show up.
  EXPECT_THAT(Sent("start_puzzle_event"), SizeIs(1));
}

TEST_F(LeagueTest, TheTablePinsThePlayersRowAndItsTabsFollowTheScroll) {
  StartAt(30);
  driver.Tap("PuzzleEventButton");
  EXPECT_THAT(Reported("open_popup_event"), ElementsAre(AllOf(HasSubstr("bronze"), HasSubstr("30"))));
  // The table opens at the top and scrolls to the player by itself. Right after the tap it still
  // shows Gold, with row 30 below the view; two seconds later place 29 is on top and row 30 is in
  // sight, so the pinned copy is gone.
  ExpectTab("GoldTab", "Places 1–3");
  EXPECT_EQ(PinnedRow(), "bottom");

  driver.Wait(2);
  EXPECT_EQ(TopPlace(), 29);
  ExpectTab("BronzeTab", "Places 21–50");
  EXPECT_EQ(PinnedRow(), "hidden");
  EXPECT_TRUE(driver.IsShown("BronzeAnchor/YouLabel"));

  // The order of the moves matters, as each starts where the one before ended. The first starts
  // with no pinned row, so 51 stops at the very top. The second starts with the row pinned on top,
  // so 3 is the top place and 4 lies just below it.
  struct Move {
    std::string tab, places, pinned;
    int topPlace;
  };
  // Once the pinned row covers the top, a league's first place comes to rest below it.
  const Move moves[] = {{"AllTab", "Places 51–100", "top", 51},
                        {"SilverTab", "Places 4–20", "bottom", 3},
                        {"BronzeTab", "Places 21–50", "bottom", 21},
                        {"GoldTab", "Places 1–3", "bottom", 1}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.tab);
    driver.Tap(move.tab);
    driver.Wait(1.5f);
    ExpectTab(move.tab, move.places);
    EXPECT_EQ(PinnedRow(), move.pinned);
    EXPECT_EQ(TopPlace(), move.topPlace);
  }
  CheckScreen("league_table_top");

  const Vec2 middle = Driver::CenterOf(*driver.Find("ScrollRect"));
  // Upwards is positive, so the finger moves up and the table scrolls down from Gold. The tab has
  // to follow without being tapped.
  driver.Drag(middle - Vec2{0, 250}, middle + Vec2{0, 250}, 1);
  ExpectTab("SilverTab", "Places 4–20");

  driver.Tap("AllTab");
  driver.Wait(0.1f);
  // The press comes while the table is on its way to place 51. After the time that a full snap
  // takes it must still be short of 40.
  driver.TapAt(middle);
  driver.Wait(1.5f);
  EXPECT_LT(TopPlace(), 40) << "A press stops the snap";

  driver.Tap("LeagueCard/InfoButton");
  driver.Tap("Gold/RewardCell[1]");
  driver.WaitForText("Crystals");
}

TEST_F(LeagueTest, TheOpenTableKeepsUpWithTheServer) {
  StartAt(60);
  driver.Tap("PuzzleEventButton");
  driver.Wait(2);
  // There is no Sync here: the open table has to learn of the new place from the game's own
  // requests within the 30 seconds. Places 60 and 70 are in the same league, so no announcement
  // gets in the way.
  Backend().EditPlayer([](localserver::Player& player) { Rank(player, 70); });
  driver.Wait(30);
  // Rows are indexed from zero, so index 69 is place 70.
  EXPECT_EQ(driver.TextOf("LeaderboardParent/TableRow[69]/NameText"), "You");
  EXPECT_EQ(PinnedRow(), "bottom");
  // The count shows that the update reused or replaced the rows rather than adding to them.
  EXPECT_THAT(driver.FindAll("LeaderboardParent/TableRow"), SizeIs(100));
  EXPECT_FALSE(driver.IsShown("Drawer")) << "The ticker keeps out of the table's way";
  driver.Back();
  EXPECT_FALSE(Popups().CurrentPopup());
}

TEST_F(LeagueTest, TheTickerRollsToANewPlaceAndLeadsToTheTable) {
  StartAt(60);
  CheckScreen("league_hub");
  MoveTo(55);
  // At 0.8 seconds the ticker still shows the old place, and 1.3 seconds later the roll is over.
  // The two checks together prove that the change is animated.
  driver.Wait(0.8f);
  EXPECT_EQ(driver.TextOf("MyPlace/PlaceText"), "60");
  driver.Wait(1.3f);
  EXPECT_THAT(TickerPlaces(), ElementsAre("53", "54", "56", "57", "58", "55"));
  EXPECT_EQ(driver.Find("PositionChangedImage")->Rotation(), 90);
  CheckScreen("league_ticker");
  driver.WaitUntilGone("Drawer", 1.5f);

  MoveTo(57);
  driver.WaitFor("Drawer");
  driver.Wait(0.4f);  // It slides in across the window's edge.
  EXPECT_THAT(driver.Problems(), IsEmpty()) << "Half of it is still outside the screen";
  driver.Wait(0.7f);
  // After the drop the window is 54 to 59, with three neighbours above the player and two below.
  // After the rise to 55 it was 53 to 58, with two above and three below.
  EXPECT_THAT(TickerPlaces(), ElementsAre("54", "55", "56", "58", "59", "57"));
  driver.WaitUntilGone("Drawer", 1.5f);

  // The same window has to come back when the drawer is opened by hand after the restart.
  Restart();
  driver.Wait(2);
  EXPECT_FALSE(driver.IsShown("Drawer")) << "The place is stored";
  driver.Tap("PlaceTicker/MainButton");
  EXPECT_THAT(TickerPlaces(), ElementsAre("54", "55", "56", "58", "59", "57"));
  Screen::SetHeight(Screen::MAX_HEIGHT);
  driver.Wait(0.4f);
  CheckScreen("league_ticker_tall");
  driver.Tap("Drawer");
  EXPECT_TRUE(driver.IsShown("PuzzleEventRatingPopup"));
  EXPECT_THAT(Reported("open_popup_event"), ElementsAre(HasSubstr("grey")));
}

TEST_F(LeagueTest, TheTickerWaitsForTheGachaAndBacksOnlyTheRowsThatThereAre) {
  // Places 3 and 1 are both Gold, so the move brings no announcement and the ticker is tested
  // alone. Its number changes even though the drawer stays shut.
  StartAt(3);
  driver.Tap("Mall/Place");
  driver.WaitFor("GatchaPopup");
  MoveTo(1);
  driver.Wait(2.5f);
  EXPECT_FALSE(driver.IsShown("Drawer")) << "It would cover the box";
  EXPECT_EQ(driver.TextOf("MyPlace/PlaceText"), "1");

  Popups().HideAll();
  driver.Tap("PlaceTicker/MainButton");
  driver.Wait(0.5f);
  CheckScreen("league_ticker_first");
  EXPECT_EQ(TickerPlaces().front(), "2");
  const Rect backing = driver.Find("Drawer/Backing")->WorldRect();
  const Rect me = driver.Find("MyPlace")->WorldRect();
  const Rect drawer = driver.Find("Drawer")->WorldRect();
  // Heights grow upwards. The backing may reach at most half a row above the player's own, but
  // must go more than a row below it, and it covers less than 70% of the drawer.
  EXPECT_LT(backing.max.y, me.max.y + me.Size().y / 2) << "Nothing is above the first";
  EXPECT_LT(backing.min.y, me.min.y - me.Size().y);
  EXPECT_LT(backing.Size().y, drawer.Size().y * 0.7f);
}

TEST_F(LeagueTest, AChangeOfLeagueIsAnnouncedOnce) {
  StartAt(60);
  MoveTo(2);
  driver.WaitFor(ANNOUNCEMENT);
  // The announcement starts one league below the Gold just reached, with an arrow up on Silver,
  // and then moves on. The tap on another tab must not keep it from ending on Gold.
  ExpectTab("SilverTab", "Places 4–20");
  EXPECT_TRUE(driver.IsShown("SilverAnchor/ArrowUp"));
  driver.Tap("AllTab");
  driver.Wait(2.5f);
  ExpectTab("GoldTab", "Places 1–3");
  // A zero offset means that the label has come to rest on its anchor.
  EXPECT_EQ(driver.Find("GoldAnchor/YouLabel")->LocalPosition(), Vec2());
  driver.Back();

  // Neither the stay at 51 nor the restart changes the league that is remembered as announced, so
  // the return to 3 counts as no change.
  MoveTo(51);
  Restart();
  MoveTo(3);
  EXPECT_FALSE(Popups().CurrentPopup()) << "Gold is still the league that was announced last";

  MoveTo(21);
  EXPECT_EQ(driver.TextOf("BannerTitle"), "Overtaken!");
  EXPECT_TRUE(driver.IsShown("SilverAnchor/ArrowDown"));
  driver.Wait(1);
  CheckScreen("league_down");
  driver.Tap("CloseButton");

  driver.Tap("PuzzleEventButton");
  // From 21 to 20 is a rise from Bronze to Silver, and it is announced over the open table. Back
  // closes the announcement and leaves the table open, which is what the drop to 50 then meets.
  MoveTo(20);
  EXPECT_EQ(Popups().MaxPopupWeight(), 7) << "A rise goes above whatever is open";
  driver.Back();
  MoveTo(50);
  EXPECT_FALSE(driver.IsShown(ANNOUNCEMENT)) << "A drop does not interrupt";
  EXPECT_EQ(Service<Settings>().GetInt("savedPuzzlePopupRating"), 2);
}

// The announcement comes up by itself, and its ways of earning lead to offers to pay: a finger that goes on
// tapping where one rises opens nothing until it has been seen, and then the player may ask.
TEST_F(LeagueTest, TapsAtFourteenASecondOpenNoOfferFromTheAnnouncementUntilItIsSeen) {
  StartAt(60);
  for (const std::string option : {"EarnMojoOption2", "EarnMojoOption3"}) {
    // Each round needs a change of league to bring up a fresh announcement: first a rise from 60
    // to 2, then a drop from 2 to 21. Both kinds are thereby covered.
    MoveTo(option == "EarnMojoOption2" ? 2 : 21);
    StrayTaps(driver).UntilSeen(Format("{0}/{1}/ActionButton", ANNOUNCEMENT, option), {540, 700});
    EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::PuzzleEventLeagueChangedPopup)) << option;
    // A single deliberate tap must still work once the popup has been seen, or the protection
    // would block the button for good.
    driver.Tap(option + "/ActionButton");
    EXPECT_FALSE(Popups().IsCurrentPopup(UIpopupType::PuzzleEventLeagueChangedPopup)) << option;
    Popups().HideAll();
    driver.Step();
  }
}

TEST_F(LeagueTest, AnAnnouncementGivesTheGachaFiveSeconds) {
  StartAt(30);
  // Only the kind of the popup on top matters.
  Popups().ShowPopup(UIpopupType::PuzzleEventRewardListPopup)->PopupType = UIpopupType::GatchaPopup;
  MoveTo(10);
  // Nothing may show at 4.5 seconds, and the announcement has to come within the next one, which
  // brackets the five seconds.
  driver.Wait(4.5f);
  EXPECT_FALSE(driver.IsShown(ANNOUNCEMENT));
  driver.WaitFor(ANNOUNCEMENT, 1);
}

TEST_F(LeagueTest, TheRulesLeadToEachWayOfEarning) {
  StartAt(60);
  driver.Tap("PuzzleEventButton");
  driver.Tap("RulesButton");
  for (const auto& [option, popup] :
       {std::pair{"EarnMojoOption2", "BuyGalleryPopup"}, {"EarnMojoOption3", "CrystallShopPopup"}}) {
    driver.Tap(Format("{0}/ActionButton", option));
    driver.WaitFor(popup);
    // Going back from the offer returns to the rules, where the next option is tapped.
    driver.Back();
  }

  // The border lies between 3 and 4: with 3 energy nobody can be visited, and with 4 a girl can.
  // As one girl alone gets 4, the visit has to lead to her.
  for (const auto& girl : StaticData::Data().Girls) girl->CurrentEnergy = 3;
  driver.Tap("EarnMojoOption1/ActionButton");
  driver.WaitForText("Everyone is resting");

  const auto poppy = FindById(StaticData::Data().Girls, 4);
  poppy->CurrentEnergy = 4;
  driver.Tap("EarnMojoOption1/ActionButton");
  driver.Tap("VisitButton (Tutorial)");
  EXPECT_EQ(MainData().SelectedGirl(), poppy);
  EXPECT_FALSE(Popups().CurrentPopup());
}

TEST_F(LeagueTest, TheClocksRunOutWithTheEvent) {
  StartAt(60);
  driver.Tap("PuzzleEventButton");
  // Replies under way are awaited first, so that they do not land on top of the end time set by
  // hand.
  WaitForServer();
  // 93,784 seconds are 26 hours, 3 minutes and 4 seconds. The checks stop before the last digit,
  // because the clock may tick in between.
  StaticData::Data().Profile.PuzzleEventData.UTCEndTime = static_cast<int>(Time().utcNow()) + 93'784;
  driver.Step();
  EXPECT_THAT(driver.TextOf("TimerPlate"), HasSubstr("26h 03m 0"));
  EXPECT_THAT(driver.TextOf("PuzzleEventButton"), HasSubstr("26:03:0"));

  // Taking off two seconds more than was added puts the end in the past, and both clocks have to
  // go.
  StaticData::Data().Profile.PuzzleEventData.UTCEndTime -= 93'786;
  driver.Step();
  EXPECT_FALSE(driver.IsShown("TimerPlate"));
  EXPECT_FALSE(driver.IsShown("PuzzleEventButton"));
}

TEST_F(LeagueTest, TheHubButtonCanWearABadge) {
  StartAt(30);
  driver.WaitFor("PuzzleEventButton");
  EXPECT_FALSE(driver.IsShown("PuzzleEventButton/NotifyBadge"));
  driver.Find("PuzzleEventButton")->Get<UIPuzzleEventButton>()->ShowNotification();
  EXPECT_TRUE(driver.IsShown("PuzzleEventButton/NotifyBadge"));
  CheckScreen("league_hub_badge");
}

TEST_F(LeagueTest, EveryPopupFitsInEveryLanguage) {
  using enum UIpopupType;
  // Place 19 is in Silver, which agrees with the rise from Bronze to Silver handed to the
  // announcement below.
  StartAt(19);
  CheckInEveryLanguage("league_table", [] { Popups().ShowPopup(PuzzleEventRatingPopup); });
  CheckInEveryLanguage("league_start", [] { Popups().ShowPopup(StartPuzzleEventPopup); });
  CheckInEveryLanguage("league_prizes", [] { Popups().ShowPopup(PuzzleEventRewardListPopup); });
  CheckInEveryLanguage("league_up", [] {
    Popups().ShowPopup(PuzzleEventLeagueChangedPopup,
                       LeagueChangedData{RatingType::Bronze, RatingType::Silver});
  });
}

}  // namespace
}  // namespace velmora
