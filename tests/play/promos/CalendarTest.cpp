/*
 * Plays the daily reward calendar through its hub button and popup against a local server, and
 * compares what the client shows with what the server has saved. Most tests set the player's day
 * with StartOnDay, tap through a claim, and let the traffic settle with WaitForServer or
 * ExpectInSync before they look at totals, popups and sent requests. Held replies and injected
 * troubles on "take_daily_reward" separate what the client does at once from what it does when the
 * answer comes. A parameterised fixture at the end repeats one visual check for several languages.
 */
#include "OffersPlayTest.h"
#include "core/data/Session.h"
#include "core/data/SettingKeys.h"
#include "engine/base/EnumName.h"
#include "engine/json/Json.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/KeptClear.h"
#include "events/calendar/UICalendar.h"
#include "map/tutorial/TutorialManager.h"
#include "support/ReplyTroubles.h"

namespace velmora {
namespace {

using namespace localserver;
using testing::HasSubstr;

class CalendarTest : public OffersPlayTest {
 protected:
  // StartWithEvents wraps this edit in its own, so the puzzle event is already joined when the day
  // is set.
  void StartOnDay(int day, std::function<void(Content&)> editContent = {}) {
    StartWithEvents({.editPlayer = [=](Player& player) { player.progress.calendar_day = day; },
                     .editContent = std::move(editContent)});
  }

  void Claim() {
    driver.Tap("CalendarButton");
    driver.Tap("CalendarPopup/ClaimButton");
  }

  // Reads the client's total of whatever the day pays, so that a test can compare it before and
  // after a claim. Types other than the two currencies are looked up as items, so this suits only
  // days whose Parameter is the id of an entry in Data().Items.
  static int Owned(const DailyRewardInfo& day) {
    if (day.Type == DailyRewardType::HardCurrency) return Data().Profile.HardCurrency;
    if (day.Type == DailyRewardType::SoftCurrency) return Data().Profile.SoftCurrency;
    return FindById(Data().Items, day.Parameter)->Count;
  }
};

TEST_F(CalendarTest, SevenDaysArePaidOnceEachAsTheClockMovesOn) {
  StartOnDay(1);
  ASSERT_EQ(Data().DailyRewards.size(), 7u);
  for (const auto& day : Data().DailyRewards) {
    SCOPED_TRACE(day->Day);
    // Taken before the claim. With 100 owned and a count of 20, the total must be 120 both ahead
    // of the reply and after it, so a reply that paid a second time would show as 140.
    const int expected = Owned(*day) + day->Count;
    driver.Tap("CalendarButton");
    driver.Wait(0.5f);
    if (day->Day == 7) CheckScreen("calendar_last_day");
    // The held reply opens a gap of half a second in which the total must already have grown and
    // the popup must already be gone.
    Service<Http>().HoldNextReply("take_daily_reward", 0.5f);
    driver.Tap("CalendarPopup/ClaimButton");
    EXPECT_EQ(Owned(*day), expected) << "ahead of the reply";
    EXPECT_EQ(OpenPopup(), "none");
    WaitForServer();
    EXPECT_EQ(Owned(*day), expected);
    EXPECT_FALSE(driver.IsShown("CalendarButton"));

    // The next reward needs a day to pass. Sync then brings the client up to date before the next
    // round reads its total.
    driver.SkipClock(SECONDS_PER_DAY);
    Sync();
    Popups().HideAll();  // The prizes of events that have ended meanwhile.
  }
  // Another day has passed since the seventh claim, so a calendar that began again from day 1
  // would show its button here.
  EXPECT_FALSE(driver.IsShown("CalendarButton"));
  EXPECT_EQ(Sent("take_daily_reward").size(), 7u);
}

TEST_F(CalendarTest, ADayEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  StartOnDay(1);
  AllowError(SERVER_FAILURE_ERROR);
  // Reads the server's save and not the client's totals. Turning the items into JSON lets one
  // tuple comparison notice a change in any of them.
  const auto wealth = [this] {
    const Progress saved = Backend().SavedProgress();
    return std::tuple(saved.cash, saved.crystals, ToJson(saved.items));
  };
  // Each entry brings a trouble to inject, the number of requests it should lead to, and whether
  // the server ends up having paid.
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // A paid round leaves the save on day 2, so every round puts the day back and clears
    // calendar_at. Without the Sync that follows, the client would still show the state of the
    // round before.
    Backend().EditPlayer([](Player& player) {
      player.progress.calendar_day = 1;
      player.progress.calendar_at = 0;
    });
    Sync();
    const auto before = wealth();
    // The record of requests runs on through all rounds, so only the difference from here belongs
    // to this one.
    const size_t sentBefore = Sent("take_daily_reward").size();
    trouble(Backend(), "take_daily_reward");
    Claim();
    WaitForServer();
    Backend().ClearFaults();
    EXPECT_EQ(Sent("take_daily_reward").size() - sentBefore, sendings);
    EXPECT_EQ(Backend().SavedProgress().calendar_day, isPaid ? 2 : 1);
    EXPECT_EQ(wealth() != before, isPaid);
    // An unpaid day has to stay on offer, so that the player can try again.
    EXPECT_EQ(driver.IsShown("CalendarButton"), !isPaid);
    ExpectInSync();
    Popups().HideAll();
  }
}

TEST_F(CalendarTest, OnlyTheReadyDayAnswersAndOnlyOnceWhileTheReplyIsLate) {
  StartOnDay(3);
  CheckPopupInEveryLanguage("calendar", "CalendarButton");
  driver.Tap("CalendarButton");
  driver.Wait(0.5f);
  // Cells count from zero, so Cell[0] and Cell[3] stand on either side of day 3's own Cell[2]. A
  // tap on any of these three must send nothing.
  for (const char* cell : {"Days/Cell[0]", "Days/Cell[3]", "LastDay/Cell"}) {
    driver.TapAt(Driver::CenterOf(*driver.Find(cell)));
  }
  EXPECT_THAT(Sent("take_daily_reward"), testing::IsEmpty());

  // The reply is held long enough for the check on the button to fall before it. With the button
  // gone at once, there is no way to claim the same day a second time.
  Service<Http>().HoldNextReply("take_daily_reward", 2.5f);
  driver.Tap("CalendarPopup/ClaimButton");
  EXPECT_FALSE(driver.IsShown("CalendarButton"));
  ExpectInSync();
  EXPECT_EQ(Sent("take_daily_reward").size(), 1u);
}

TEST_F(CalendarTest, AnAdvertDoublesTheRewardAndClosingItsOfferClaimsNothing) {
  StartOnDay(3);
  // With adverts on, the claim button opens an offer first. Closing that offer must lead back to
  // the calendar, where the claim can be started again.
  Data().Consts.IsShowAds = true;
  const int crystals = Data().Profile.HardCurrency;
  Claim();
  driver.Tap("AdsOfferPopup/CloseButton");
  EXPECT_EQ(OpenPopup(), "CalendarPopup");

  driver.Tap("CalendarPopup/ClaimButton");
  driver.Tap("AdCalendarButton");
  ExpectInSync();
  EXPECT_EQ(OpenPopup(), "none");
  // ElementsAre with one matcher demands exactly one request, which also proves that closing the
  // first offer sent none.
  EXPECT_THAT(Sent("take_daily_reward"), testing::ElementsAre(HasSubstr("true")));
  EXPECT_EQ(Data().Profile.HardCurrency, crystals + 20);
}

TEST_F(CalendarTest, TheDaysCrystalsGiveWayToThePopupThatComesNext) {
  StartOnDay(3);
  Claim();
  driver.WaitFor("IncomeTooltip/MainObject");
  driver.Wait(0.5f);
  Popups().ShowPopup(UIpopupType::EventPopup, Data().Events.at(0));
  // A single step has to be enough for the tooltip to go. The wait after it only lets the new
  // popup settle for the picture.
  driver.Step();
  EXPECT_FALSE(driver.IsShown("IncomeTooltip"));
  driver.Wait(0.5f);
  CheckScreen("calendar_then_event");
}

TEST_F(CalendarTest, AGirlIsWelcomedOnlyAfterTheReply) {
  // Day 7 is rewritten in the server's content before the game starts, so the client receives it
  // as it would any other day.
  StartOnDay(7, [](Content& content) {
    auto& day = (*content.Wire.daily_rewards)[7];
    day.type = DailyRewardType::Girl;
    day.parameter = 5;
    day.count = 1;
  });
  driver.Tap("CalendarButton");
  const Node& calendar = driver.WaitFor("CalendarPopup");
  driver.Wait(1);
  // Only her day holds a face for the numbers that fly over the calendar to keep clear of.
  std::vector<std::string> faces;
  // The hub behind the popup may have pictures to keep clear of too, so only those inside the
  // calendar are collected.
  for (const auto& [picture, part] : KeptClear::AllInView()) {
    if (picture->IsWithin(calendar)) faces.push_back(picture->Path());
  }
  EXPECT_THAT(faces, testing::ElementsAre(HasSubstr("LastDay/Cell/GirlIcon")));
  // Unlike currencies, which are added ahead of the reply, a girl is announced only when the reply
  // is in. The held second makes that gap visible: no popup during it, NewGirlPopup after it.
  Service<Http>().HoldNextReply("take_daily_reward", 1);
  driver.Tap("CalendarPopup/ClaimButton");
  EXPECT_EQ(OpenPopup(), "none");
  WaitForServer();
  EXPECT_EQ(OpenPopup(), "NewGirlPopup");

  // An announcement that still waits must not come up over her dialog.
  Popups().ShowPopup(UIpopupType::BorrowGirlPopup);
  driver.Tap("NewGirlPopup/VisitButton");
  driver.WaitFor("DialogBubble");
  EXPECT_EQ(OpenPopup(), "none");
}

TEST_F(CalendarTest, ItOpensByItselfOnlyOnceNoTutorialIsWaiting) {
  StartWithEvents({.hasAnnouncements = true});
  Popups().HideAll();
  Service<Settings>().SetInt(CALENDAR_DUE_KEY, 1);
  // The database is redefined to hold a single tutorial, so completing that one leaves none
  // waiting. Init comes after Define so that the manager starts out from the new definition.
  Service<TemplateLibrary>().Define(TutorialDatabase::FILE_NAME, R"(
    <node><TutorialDatabase><tutorial type="FinishTutorial" category="UI"/></TutorialDatabase></node>)");
  Tutorials().Init();
  // The same notification is sent before and after the tutorial is completed, so the tutorial
  // alone accounts for the different outcome.
  MainData().InvokeDataChanged();
  EXPECT_EQ(OpenPopup(), "none");

  Tutorials().CompleteTutorialStep(static_cast<int>(TutorialType::FinishTutorial), true, true);
  MainData().InvokeDataChanged();
  EXPECT_EQ(OpenPopup(), "CalendarPopup");
}

TEST_F(CalendarTest, TheButtonCanCountDownToTheNextReward) {
  StartOnDay(3);
  UICalendar& button = driver.WaitFor<UICalendar>();
  // Two seconds remain, and the test drives the timer by hand. The first update leaves 1 and shows
  // "00:00:01", the second reaches 0 and turns the text to "Claim".
  Data().Profile.TimeToNextCalendarReward = 2;
  button.Init({});
  button.UpdateTimer();
  EXPECT_EQ(driver.TextOf("CalendarButton"), "00:00:01");
  button.UpdateTimer();
  EXPECT_EQ(driver.TextOf("CalendarButton"), "Claim");
}

/// The day's reward rises clear of the town's names, in every language.
class CalendarRewardTest : public CalendarTest, public testing::WithParamInterface<LocalizationLanguage> {};

TEST_P(CalendarRewardTest, RisesClearOfTheTown) {
  StartOnDay(1);
  Locale::Change(GetParam());
  Claim();
  driver.WaitFor("IncomeTooltip/MainObject");
  driver.Wait(1);
  CheckScreen("calendar_reward_" + EnumName(GetParam()));
  // The crossings are read only when the tooltip has gone, so that its whole rise has been
  // watched.
  driver.WaitUntilGone("IncomeTooltip");
  EXPECT_THAT(crossingWatch.Crossings(), testing::IsEmpty());
}

// The last argument names each case after its language. GoogleTest accepts only unique names made
// of letters, digits and underscores, so EnumName has to return such names here.
INSTANTIATE_TEST_SUITE_P(, CalendarRewardTest,
                         testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                         LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace velmora
