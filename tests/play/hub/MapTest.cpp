/*
 * Plays the town map against the local server: the light of the day, the income of the zones, the
 * unlocking of new places and the messages that appear over it all. Most tests change the saved
 * game with Change, which also syncs the client, and then watch how the map responds. An unlock
 * runs from a met condition through an offer popup and the server's answer to clouds that clear
 * and new girls who are presented. The last tests check where toasts stand, with the crossing
 * watch as a witness.
 */
#include "HubFixture.h"
#include "engine/base/EnumName.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "map/town/MapGameplayManager.h"
#include "map/town/UIUnlockZonePopup.h"
#include "map/town/ZoneRules.h"
#include "support/ReplyTroubles.h"
#include "ui/screens/UIManager.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/tooltips/UITooltip.h"

namespace velmora {
namespace {

using localserver::Progress;
using testing::SizeIs;

// The first two are keys into the player's saved items, and the last is the id of a girl.
constexpr int CAMERA = 17, PIER_TICKET = 19, ISOLDE = 10;

class MapTest : public HubFixture {
 protected:
  static MapGameplayManager& Town() { return MapGameplayManager::Instance(); }

  // Needs an offer popup to be open, since it begins by tapping that popup's main button. The zone
  // is still covered when the server has answered, and a tap on its girls in that time must not
  // open the visit popup. Not every zone has a girl, so that tap depends on the heart being shown.
  void ExpectToOpen(const std::string& zone) {
    driver.Tap(MAIN_BUTTON);
    WaitForServer();
    EXPECT_TRUE(driver.IsShown(zone + "/Cover")) << "The clouds take their time";
    if (driver.IsShown(zone + "/Heart")) driver.Tap(zone + "/Girls");
    EXPECT_FALSE(Popups().IsCurrentPopup(UIpopupType::VisitGirlPopup)) << "Her welcome comes first";
    driver.WaitUntilGone(zone + "/Cover");
    EXPECT_TRUE(driver.IsShown(zone + "/ProfitTimer") || driver.IsShown(zone + "/RewardButton"));
  }

  void ExpectNewGirl(const std::string& name) {
    // A failed ASSERT leaves this helper but not the test that called it, and the popups then stay
    // open.
    ASSERT_TRUE(Popups().IsCurrentPopup(UIpopupType::NewGirlPopup));
    driver.WaitForText(name);
    Popups().HideAll();
  }
};

TEST_F(MapTest, ShowsTheTownInEachLight) {
  StartOnMap();
  // The map needs no opening step, so the callback is empty and the pictures differ in language
  // alone.
  CheckInEveryLanguage("map", [] {});
  EXPECT_FALSE(driver.IsShown("Hotel/ProfitTimer") || driver.IsShown("Hotel/RewardButton"));
  for (const char* zone : {"Beach", "Square", "Airport"}) driver.Tap(Format("{0}/RewardButton", zone));

  Screen::SetHeight(Screen::MAX_HEIGHT);
  using enum DayTimeType;
  for (DayTimeType time : {Morning, Evening, Night}) {
    Change([&](Progress& progress) { progress.time_of_day = time; });
    // The change of light is given time to finish before it is pictured.
    driver.Wait(4);
    CheckScreen(Format("map_{0}", EnumName(time)));
    // In the morning the club is shut: it shows its sign, lists no girls, and Nadia is found in no
    // zone at all. In the evening and at night she is found there.
    EXPECT_EQ(driver.IsShown("NightClub/ClosedSign"), time == Morning);
    EXPECT_EQ(Town().GetGirlsAtZone(ZoneType::NightClub).empty(), time == Morning);
    EXPECT_EQ(Town().FindGirlInZone(NADIA), time == Morning ? nullptr : ZoneOf(ZoneType::NightClub));
  }
}

TEST_F(MapTest, IncomeIsCollectedOnceAndAgainWhenTheClockHasMovedOn) {
  StartOnMap();
  // The position is taken once and tapped twice, because the second tap has to land on the same
  // spot even if the coin has begun to leave.
  const Vec2 coin = Driver::CenterOf(driver.WaitFor("Beach/RewardButton"));
  driver.Wait(Button::APPEARING_SECONDS);  // the coin has only just come up
  driver.TapAt(coin);
  driver.TapAt(coin);
  // One income of 30 takes the cash from 2500 to 2530. Had both taps counted, it would be 2560 and
  // two requests would have been sent.
  EXPECT_EQ(driver.TextOf("Beach/RevenueLabel"), "+30");
  EXPECT_EQ(driver.TextOf("AddDollarsButton"), "2530");
  driver.WaitUntilGone("Beach/RewardButton");
  EXPECT_THAT(driver.TextOf("Beach/ProfitTimer"), testing::StartsWith("04:5"));
  EXPECT_THAT(Sent("get_zone_revenue"), SizeIs(1));
  ExpectInSync();

  // A resume without a pause changes nothing, and a pause counts in full.
  Scene::Current().NotifyPause(false);
  Scene::Current().NotifyPause(true);
  driver.SkipClock(280);
  Scene::Current().NotifyPause(false);
  driver.Step();
  // The timer started near 5:00, and the pause took 280 seconds off it, so between 10 and 19
  // seconds are left.
  EXPECT_THAT(driver.TextOf("Beach/ProfitTimer"), testing::StartsWith("00:1"));
  // The coin is still some seconds away, so this tap is given longer to find it.
  driver.Tap("Beach/RewardButton", 20);
  driver.WaitUntilGone("Beach/RewardButton");

  // Time that the game did not see pass comes with the next profile.
  driver.SkipClock(300);
  Sync();
  driver.Tap("Beach/RewardButton");
  ExpectInSync();
  // Three collections of 30 on top of 2500 make 2590.
  EXPECT_EQ(Profile().SoftCurrency, 2590);
}

TEST_F(MapTest, IncomeEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  // The lambda below captures nothing, and indexing the zones binds BEACH to a reference. Being
  // static, it can be used there without a capture.
  static constexpr int BEACH = 0, BEACH_REVENUE = 30;
  StartOnMap();
  AllowError(SERVER_FAILURE_ERROR);
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    Change([](Progress& progress) {
      // Zeroing the zone's entry makes its income due again, so that each round begins with a coin
      // on the map.
      progress.zones[BEACH] = 0;
      progress.cash = 1000;
    });
    driver.WaitFor("Beach/RewardButton");
    driver.Wait(Button::APPEARING_SECONDS);
    const size_t sentBefore = Sent("get_zone_revenue").size();
    trouble(Backend(), "get_zone_revenue");
    driver.Tap("Beach/RewardButton");
    WaitForServer();
    Backend().ClearFaults();
    driver.Wait(2);  // The coin's flight.
    // An income that was paid takes its coin away, and one that was not leaves it there to be
    // collected later.
    EXPECT_EQ(driver.IsShown("Beach/RewardButton"), !isPaid) << "the income that is left";
    EXPECT_EQ(Sent("get_zone_revenue").size() - sentBefore, sendings);
    // A paid round ends at 1030 and an unpaid one at 1000, however often the request was sent.
    EXPECT_EQ(Backend().SavedProgress().cash, 1000 + (isPaid ? BEACH_REVENUE : 0));
    EXPECT_EQ(MainData().SoftCurrency(), Backend().SavedProgress().cash);
    ExpectInSync();
    Popups().HideAll();
  }
}

TEST_F(MapTest, EachKindOfConditionUnlocksAZone) {
  // Three hearts keep the Park one short of the four it asks for, so that its offer does not come
  // up before its turn.
  StartOnMap([](Progress& progress) { progress.girls[ELISE].hearts = 3; });

  Change([](Progress& progress) { progress.day = 7; });
  WaitForToastSeen("A new place awaits: The Pier!");
  driver.Wait(1);
  CheckScreen("map_unlock_offer");
  ExpectToOpen("FunPark");
  EXPECT_FALSE(driver.IsShown("FunPark/RewardButton")) << "The server would refuse it";
  ExpectNewGirl("Carmen");

  // The day alone does not make the Hotel ready. The four items that follow complete it, and the
  // offer then opens by itself.
  Change([](Progress& progress) { progress.day = 9; });
  EXPECT_FALSE(driver.IsShown("Hotel/Warning"));
  Change([](Progress& progress) { progress.items[PIER_TICKET] = 4; });
  ExpectToOpen("Hotel");
  ExpectNewGirl("Isolde");

  // An offer that is turned down does not come back, but a tap on the zone does the same.
  Change([](Progress& progress) { progress.items[CAMERA] = 4; });
  EXPECT_FALSE(driver.IsShown("Park/Warning"));
  Change([](Progress& progress) { progress.girls[ELISE].hearts = 4; });
  // Back turns the offer down. The sync after it would bring the offer up again if the refusal
  // were not remembered.
  driver.Back();
  Sync();
  EXPECT_FALSE(Popups().CurrentPopup());
  EXPECT_TRUE(driver.IsShown("Park/Warning"));
  CheckScreen("map_zone_ready");
  driver.Tap("Park/Place");
  ExpectToOpen("Park");
  EXPECT_EQ(Popups().MaxPopupWeight(), 3) << "Two girls, the second on top";
  ExpectInSync();
}

TEST_F(MapTest, TheOfferWaitsForTheMapAndARefusalLeavesTheZoneLocked) {
  StartOnMap([](Progress& progress) {
    progress.day = 1;
    // Without an entry among the saved zones the Mall is locked, and day 2 is what makes it ready.
    progress.zones.erase(static_cast<int>(ZoneType::Mall));
  });
  // The hub is hidden before the day changes, so the offer has to be held until the main window
  // returns.
  UIManager::Instance().HideAllWindows();
  Change([](Progress& progress) { progress.day = 2; });
  EXPECT_FALSE(Popups().CurrentPopup());
  UIManager::Instance().ShowMainWindow();

  AllowError("The server refused unlock_zone");
  Backend().AddFault({localserver::FaultKind::Refuse, "unlock_zone"});
  driver.Tap(MAIN_BUTTON);
  driver.Wait(2);
  EXPECT_TRUE(driver.IsShown("Mall/Cover"));

  driver.Tap("Mall/Place");
  // The fault was not cleared, so the refusal met the first request alone and this second attempt
  // goes through.
  ExpectToOpen("Mall");
  EXPECT_FALSE(Popups().CurrentPopup()) << "The gacha's girl has not been won yet";
}

TEST_F(MapTest, TheMapAndThePopupsJudgeOddConditionsApart) {
  using enum ZoneOpenConditionType;
  struct Case {
    ZoneOpenCondition condition;
    bool isReady;
    bool isMet;
  };
  // A condition holds its kind, the amount asked for and an id as text. The two judgements part at
  // ids 77 and 777, where the zone counts as ready although the condition is not met. The id "3rd"
  // is no whole number: it fails both and logs the error allowed below.
  const Case cases[] = {{{DateGirl, 5, "3"}, true, true},    {{DateGirl, 5, "4"}, false, false},
                        {{DateGirl, 1, "77"}, true, false},  {{Items, 1, "777"}, true, false},
                        {{Items, 9, "10"}, true, true},      {{ReachDay, 6, ""}, false, false},
                        {{DateGirl, 1, "3rd"}, false, false}};
  StartOnMap();
  AllowError("Exception when try to parse girl date open zone condition for zone = Hotel");
  ZoneData zone;
  // The conditions are tried on a separate zone that borrows the Hotel's description, so the
  // player's own Hotel keeps its conditions and the logged error names the Hotel.
  zone.SetZoneInfo(ZoneOf(ZoneType::Hotel)->ZoneInfo());
  for (const Case& test : cases) {
    zone.Conditions = {test.condition};
    EXPECT_EQ(IsReadyToUnlock(zone), test.isReady) << test.condition.Parameter;
    EXPECT_EQ(AreAllConditionsMet(zone), test.isMet) << test.condition.Parameter;
  }
  EXPECT_FALSE(IsReadyToUnlock(*ZoneOf(ZoneType::Planetarium)));
}

TEST_F(MapTest, AnEmptyListOfNewGirlsNamesNobodyAndOnlyAMissingOneFallsBackOnTheSingleGirl) {
  // The first comes through the wire as "[]"; the others are changed on the client.
  const struct {
    std::optional<std::vector<int>> list;
    std::vector<int> onMap;
    const char* names;
  } cases[] = {
      {std::vector<int>(), {}, ""}, {std::nullopt, {ISOLDE}, ""}, {std::vector{ISOLDE}, {ISOLDE}, "Isolde"}};
  Start({.sampleSave = "midgame", .editContent = [](localserver::Content& content) {
           SRIStaticDataZone& hotel = content.Wire.zone->at(static_cast<int>(ZoneType::Hotel));
           hotel.unlocked_girls_ids = std::vector<int>();
           hotel.unlocked_girl_id = ISOLDE;
         }});
  ZoneStaticData& hotel = *ZoneOf(ZoneType::Hotel)->ZoneInfo();
  // An empty list puts nobody on the map. A missing list falls back on the single girl there, yet
  // the popup still names nobody, because its text takes names from the list alone.
  for (const auto& [list, onMap, names] : cases) {
    hotel.UnlockedGirls = list;
    // The map's girls are worked out by this call, so a changed list would not show without it.
    Town().PrepareGirls();
    EXPECT_EQ(Town().GetGirlsAtZone(ZoneType::Hotel), onMap) << names;
    driver.Tap("Hotel/Place");
    EXPECT_EQ(driver.TextOf("VisitGirlPopup/UnlockZoneText"),
              Locale::Get("location_and_girl_unlock", Locale::Get(hotel.TitleKey), names));
    Popups().HideAll();
    // The popup needs a moment to go before the zone beneath it can be tapped in the next round.
    driver.Step(2);
  }
}

TEST_F(MapTest, AMessageThatAnInfoBubbleOpensOverShowsAgainInFullBesideIt) {
  StartOnMap();
  const std::string message = Locale::Get("tired_tooltip");
  // While it rises, and once it has begun to fade out, which leaves it no less to read.
  for (const bool isFading : {false, true}) {
    SCOPED_TRACE(isFading ? "fading out" : "rising");
    Tooltips().ShowFloatingTooltip(message);
    WaitForToastSeen(message);
    const auto toasts = Tooltips().GetNode().GetAllBelow<UIFloatingTooltip>();
    // One toast is expected, which holds in the second round because the first waited for its
    // message to end.
    ASSERT_EQ(toasts.size(), 1u);
    const Ref<Node> toast = toasts.front()->GetNode();
    if (isFading) driver.WaitUntil([&] { return toast->opacity < 0.9f; }, "the message fading out");
    // Where the player taps for a bubble while the message is there.
    Tooltips().ShowTooltip("Opened over it", *toast->Children().front());
    driver.Step();
    EXPECT_TRUE(IsToastAskedFor(message)) << "It ended as the bubble opened, and was never read";
    WaitForToastSeen(message);
    if (!isFading) CheckScreen("message_beside_a_bubble");
    EXPECT_TRUE(driver.IsShown("Tooltips/Tooltip"));
    // The bubble is removed by hand, so that the next message does not have to make way for it.
    for (const auto& bubble : Tooltips().GetNode().GetAllBelow<UITooltip>()) bubble->GetNode().Destroy();
    driver.WaitUntil([&] { return !IsToastAskedFor(message); }, "the message to end");
  }
  EXPECT_THAT(crossingWatch.Crossings(), testing::IsEmpty());
}

TEST_F(MapTest, AMessageStandsClearOfACoinToCollect) {
  StartOnMap();
  const std::string message = Locale::Get("tired_tooltip");
  // The box is measured while the message is in full view, and the message is then waited out, so
  // that a second call does not find the first toast.
  const auto shown = [&] {
    Tooltips().ShowFloatingTooltip(message);
    WaitForToastSeen(message);
    const Rect box = Driver::OnScreen(
        *Tooltips().GetNode().GetAllBelow<UIFloatingTooltip>().front()->GetNode().Children().front());
    driver.WaitUntil([&] { return !IsToastAskedFor(message); }, "the message to end");
    return box;
  };
  // The usual place is measured first, because the coin is then moved to its very middle.
  const Rect usual = shown();
  // A coin where the message would stand, as a place of the town may have on another shape of the window.
  Node& coin = driver.WaitFor("Beach/RewardButton");
  coin.SetWorldPosition(Screen::ScreenToWorld(usual.Center()));
  driver.Step();
  EXPECT_TRUE(shown().Intersect(Driver::OnScreen(coin)).IsEmpty()) << "It stood over the coin";
  EXPECT_THAT(crossingWatch.Crossings(), testing::IsEmpty());
}

TEST_F(MapTest, TheShortUnlockPopupListsTheConditions) {
  StartOnMap([](Progress& progress) { progress.items[CAMERA] = 9; });
  CheckInEveryLanguage("unlock_zone", [] {
    Popups().ShowPopup(UIpopupType::UnlockZonePopup, UnlockZoneData{Girl(5), ZoneOf(ZoneType::Park)});
  });
  // Nine of the items are held but four are asked for, and the popup caps the count at 4/4. The
  // button stays off because the dates with Elise are still missing.
  EXPECT_TRUE(driver.ShowsText("Dates with Elise: 4"));
  EXPECT_TRUE(driver.ShowsText("4/4"));
  EXPECT_FALSE(driver.Find("UnlockButton")->Get<Button>()->IsInteractable());
}

/// The offer of a new place is read over the busy popup that opens with it, in every language.
class UnlockOfferTest : public MapTest, public testing::WithParamInterface<LocalizationLanguage> {};

TEST_P(UnlockOfferTest, TheNewPlaceIsToldOverItsPopup) {
  StartOnMap([](Progress& progress) { progress.girls[ELISE].hearts = 3; });
  // The language is changed before the day is, so that the offer and its message are written in it
  // from the start.
  Locale::Change(GetParam());
  Change([](Progress& progress) { progress.day = 7; });
  WaitForToastSeen(Locale::Get("unlock_zone_tooltip_message", Locale::Get("zone_funpark_title")));
  CheckScreen("map_unlock_offer_" + EnumName(GetParam()));
}

// The empty first argument leaves out a prefix, and each case is named after its language, as its
// picture is.
INSTANTIATE_TEST_SUITE_P(, UnlockOfferTest,
                         testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                         LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace velmora
