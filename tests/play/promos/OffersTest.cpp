/*
 * Plays the hub's promotions, its timed event and the loan of a girl: their icons, popups,
 * countdowns, expiry and purchases, and the order in which they greet the player. Tests change the
 * client's static data or the clock and then work the real screens, so the ids and icon paths in
 * the fixture have to fit the "events" sample save. Requests are read with Sent and reported
 * actions with Reported. Many of these checks demand the exact list, so one request too many fails
 * them as surely as a missing one.
 */
#include "OffersPlayTest.h"
#include "core/data/Session.h"
#include "core/data/SettingKeys.h"
#include "engine/draw/Rasterizer.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "engine/ui/Image.h"
#include "events/promo/OfferIcons.h"
#include "match3/flow/Match3GameplayManager.h"
#include "support/MatchBot.h"
#include "support/StrayTaps.h"

namespace velmora {
namespace {

using namespace localserver;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class OffersTest : public OffersPlayTest {
 protected:
  // The first three are ids of promotions, CARMEN is the id of a girl. Icon paths count from zero
  // and leave out promotion 5, which sits in the girls' own panel, so promotion 4 is icon 3 and
  // promotion 8 is icon 6.
  static constexpr int PICNIC = 4, GIRL_PACK = 5, ENERGY = 8, CARMEN = 6;
  static constexpr char SALE_ICON[] = "Offers/Promo[0]", PICNIC_ICON[] = "Offers/Promo[3]",
                        ENERGY_ICON[] = "Offers/Promo[6]";

  // Returns the client's own record, so what a test sets on it is what the game goes by. The id
  // has to exist, as the result is dereferenced unchecked.
  static PromoInfo& Promo(int id) { return *FindById(Data().Promo, id); }
  size_t Shown(std::string_view path) const { return driver.FindAll(path).size(); }

  /// Moves both clocks to two seconds before a promotion's end.
  void SkipToEndOf(int promo) {
    // With 3600 seconds left the clock moves by 3598. Stopping short of the end lets a test see
    // the last seconds and the expiry itself on screen.
    driver.SkipClock(Promo(promo).TimeToEnd() - 2);
    Sync();
  }
};

TEST_F(OffersTest, TheFullHubLeavesEveryZoneTappableAndEveryOfferOpens) {
  StartWithEvents();
  driver.Wait(1);
  CheckScreen("hub_all_events");
  // The count is checked as well as each place, because the loop would pass without a word over
  // places that were never found.
  const std::vector<Node*> places = driver.FindAll("TownMap/Place");
  EXPECT_EQ(places.size(), 9u);
  for (size_t index = 0; index < places.size(); ++index) {
    EXPECT_TRUE(driver.CanTap(Format("TownMap/Place[{0}]", index))) << index;
  }

  // An assertion, since the loop below taps icons 0 to 6 by index and could not go on with fewer.
  ASSERT_EQ(Shown("Offers/Promo"), 7u);
  for (int index = 0; index < 7; ++index) {
    CheckPopupInEveryLanguage(Format("promo_{0}", index), Format("Offers/Promo[{0}]", index));
  }
  CheckPopupInEveryLanguage("event", "Offers/Event");
  CheckPopupInEveryLanguage("borrow", "BorrowGirlEventButton");
}

TEST_F(OffersTest, TheSampleSaveGreetsWithThreePopupsOnTheTallestScreen) {
  // The height is set before the start, so that the hub is laid out for it from the beginning.
  Screen::SetHeight(2520);
  // Uses Start and not StartWithEvents: here the player has not joined the puzzle event, and so
  // its invitation is the first of the three popups.
  Start({.sampleSave = "events", .hasAnnouncements = true});
  for (const char* popup : {"StartPuzzleEventPopup", "CalendarPopup", "BorrowGirlPopup"}) {
    // Closing one popup brings up the next, so a wrong one here would make the remaining taps
    // meaningless. Hence the assertion.
    ASSERT_EQ(OpenPopup(), popup);
    driver.Wait(0.5f);
    CheckScreen(Format("greeting_tall_{0}", popup));
    driver.Tap(Format("{0}/CloseButton", popup));
  }
  driver.Wait(0.5f);
  CheckScreen("hub_all_events_tall");
  for (const char* button : {"CalendarButton", "CrosspromoIcon", "GirlPromoGroupButton", "Offers/Event",
                             "PuzzleEventButton", "DungeonEventButton", "BorrowGirlEventButton"}) {
    EXPECT_TRUE(driver.CanTap(button)) << button;
  }
}

TEST_F(OffersTest, ConfirmingLeadsToTheShopThePackOrTheQuests) {
  StartWithEvents();
  driver.Tap(ENERGY_ICON);
  EXPECT_EQ(driver.TextOf("PromoPopup/ConfirmButton"), "OK");
  driver.Tap("PromoPopup/CloseButton");

  driver.Tap(SALE_ICON);
  EXPECT_EQ(driver.TextOf("PromoPopup/ConfirmButton"), "Buy");
  EXPECT_FALSE(driver.IsShown("PromoPopup/BerryCount") || driver.IsShown("OneTimeOffer"));
  driver.Tap("PromoPopup/ConfirmButton");
  driver.WaitFor("CrystalsPanel");
  driver.Tap("MapTab");

  driver.Tap("GirlPromoGroupButton");
  driver.Wait(0.5f);
  CheckScreen("hub_girl_offers");
  driver.Tap("GirlOffers/Promo");
  driver.Wait(0.5f);
  CheckScreen("promo_girl");
  // The berries are the score per dollar times 8, cut to a whole number: a rate of 1.3 gives 10.4
  // and shows as 10.
  EXPECT_EQ(driver.TextOf("PromoPopup/BerryCount"), ToText(int(Data().PuzzleEventData.ScorePerDollars * 8)));
  driver.Tap("PromoPopup/ConfirmButton");
  driver.Tap("InformPopup/ConfirmButton");
  ExpectInSync();
  Popups().HideAll();
  EXPECT_FALSE(driver.IsShown("GirlPromoGroupButton") || driver.IsShown("InvisibleBack"));
  // Closing the energy offer is the one cancellation. The two uses are the sale and then the
  // girl's offer, in the order in which they were confirmed.
  EXPECT_THAT(Reported("cancel_promo"), ElementsAre(HasSubstr("EnergyRecoverySpeed")));
  EXPECT_THAT(Reported("use_promo"),
              ElementsAre(HasSubstr("Discount"), AllOf(HasSubstr("click"), HasSubstr("6"))));

  driver.Tap("Offers/Event");
  driver.Tap("EventPopup/ConfirmButton");
  driver.WaitForText(Locale::Get("quest_64_title"));
}

TEST_F(OffersTest, OffersExpireOnScreen) {
  StartWithEvents();
  SkipToEndOf(ENERGY);
  // About two seconds are left, but one may already have ticked away, so the last digit is left
  // open. The four seconds allowed below cover the rest of the countdown.
  EXPECT_THAT(driver.TextOf(ENERGY_ICON), testing::StartsWith("00:00:0"));
  driver.WaitUntilGone(ENERGY_ICON, 4);
  EXPECT_THAT(Sent("update_promo"), ElementsAre(HasSubstr(ToText(ENERGY))));

  // A girl's offer ends in its closed panel too.
  SkipToEndOf(GIRL_PACK);
  Popups().HideAll();
  driver.WaitUntilGone("GirlPromoGroupButton", 4);

  WaitForServer();
  // The end is set by hand only when the traffic has settled, so that no reply still under way can
  // change it again.
  Data().Profile.CurrentEvent()->SetTimeToEnd(1);
  driver.WaitUntilGone("Offers/Event", 3);
}

TEST_F(OffersTest, AMissingPackAndAnAdvertRemoverAreShownSoundly) {
  StartWithEvents();
  // These changes are made behind the hub's back. Leaving and returning is what makes the icons
  // show them.
  FindById(Data().ShopPacks, 6)->Items.front()->Type = ItemType::InterstitialAdsDisable;
  Promo(2).SetTimeToEnd(0);
  Promo(PICNIC).Positions.front().OriginShopPack = 999;
  LeaveHub();
  ReturnToHub();
  driver.Wait(2);
  EXPECT_EQ(driver.TextOf("Offers/Promo[1]"), "no ads");
  // Promotion 2 had no time left when its icon was built. It must stay at icon 1 and send no
  // update_promo, unlike an offer that runs out on screen.
  EXPECT_THAT(Sent("update_promo"), testing::IsEmpty());

  // The error has to be announced before the tap that raises it, since the popup looks up the
  // missing pack as it opens.
  ExpectError("ShopPacks does not have id 999");
  driver.Tap(PICNIC_ICON);
  EXPECT_EQ(driver.TextOf("PromoPopup/ConfirmButton"), "Buy");
  driver.Tap("PromoPopup/ConfirmButton");
}

TEST_F(OffersTest, AnIconCanComeFromTheWeb) {
  StartWithEvents();
  // A picture of two pixels by one, with four bytes of 255 for each pixel. Its odd size is how the
  // last check knows the sprite came from this file.
  SavePng({2, 1, std::vector<std::uint8_t>(8, 255)}, options.dataFolder / "icon");
  const LocalServer host(
      {.ContentFolder = engine->options.assetFolder / "content", .BundleFolder = options.dataFolder});
  const auto promo = Share(Promo(ENERGY));
  promo->IconURL = host.Address() + "bundles/any/icon";
  AllowError("bundles/any/icon");

  const auto element = Instantiate<UIPromoElement>("Prefabs/Offers/PromoIcon", Canvas());
  element->GetNode().name = "WebPromo";
  element->Init(promo, {});
  // The download is started by hand, and the sprite arrives some frames later, so the test has to
  // wait for it.
  element->StartRoutine(element->DownloadIcon());
  const Image& icon = *driver.Find("WebPromo/Icon")->Get<Image>();
  driver.WaitUntil([&] { return icon.GetSprite() != nullptr; }, "the icon");
  EXPECT_EQ(icon.GetSprite()->size, (Vec2{2, 1}));
}

TEST_F(OffersTest, TheBorrowedGirlsCountdownsSurviveHidingAndStopAtZero) {
  StartWithEvents({.editPlayer = [](Player& player) {
    player.Girl(CARMEN).hearts = 5;
    player.Girl(CARMEN).stars = 2;
  }});
  LeaveHub();
  // A loan of 72 hours less 1:00:05 leaves 70:59:55. The five extra seconds keep the countdown
  // away from the turn of the hour, where the expected prefix would be a matter of luck.
  driver.SkipClock(SECONDS_PER_HOUR + 5);
  ReturnToHub();
  const std::string before = driver.TextOf("BorrowGirlEventTimer");
  EXPECT_THAT(before, testing::StartsWith("70:59:"));
  driver.Wait(1.1f);
  EXPECT_NE(driver.TextOf("BorrowGirlEventTimer"), before);

  // It opens behind a heavier popup.
  Popups().ShowPopup(UIpopupType::CalendarPopup, {}, 2);
  Popups().ShowPopup(UIpopupType::BorrowGirlPopup);
  // Taking 70:10:00 from about 70:59:50 leaves some 49 minutes and 50 seconds, shown without
  // hours. The further hour skipped below goes past the end, where the timer must stop at "00:00"
  // and not turn negative.
  driver.SkipClock(70 * SECONDS_PER_HOUR + 10 * SECONDS_PER_MINUTE);
  driver.Tap("CalendarPopup/CloseButton");
  driver.Step(2);
  EXPECT_THAT(driver.TextOf("BorrowGirlPopup/Timer"), testing::MatchesRegex("49:.."));
  EXPECT_EQ(Shown("BorrowGirlPopup/Hearts/Full"), 5u);
  EXPECT_EQ(Shown("BorrowGirlPopup/Stars/Full"), 2u);

  driver.SkipClock(SECONDS_PER_HOUR);
  driver.Step(2);
  EXPECT_EQ(driver.TextOf("BorrowGirlPopup/Timer"), "00:00");
  EXPECT_FALSE(driver.IsShown("BorrowGirlEventTimer"));
}

TEST_F(OffersTest, TheLoanPopupLeavesItsTimerAloneWhileTheLoanIsNotRunning) {
  StartWithEvents();
  BorrowGirlEventInfo& loan = *Data().BorrowGirlEvent.begin()->second;
  for (SpecialEventStatus status : {SpecialEventStatus::Ready, SpecialEventStatus::Completed}) {
    loan.Status = status;
    Popups().ShowPopup(UIpopupType::BorrowGirlPopup);
    // Longer than a second, so that a timer wrongly running would have ticked at least once and
    // written its text.
    driver.Wait(1.1f);
    EXPECT_EQ(driver.TextOf("BorrowGirlPopup/Timer"), "") << EnumName(status);
    Popups().HideAll();
    driver.Step(2);
  }
  // It starts as soon as the loan does.
  Popups().ShowPopup(UIpopupType::BorrowGirlPopup);
  // The status changes while the popup is already open, so the timer has to notice it without
  // being opened again.
  loan.Status = SpecialEventStatus::InProgress;
  driver.Wait(1.1f);
  EXPECT_THAT(driver.TextOf("BorrowGirlPopup/Timer"), testing::MatchesRegex("[0-9]+:[0-9]{2}:[0-9]{2}"));
}

TEST_F(OffersTest, TapsAtFourteenASecondFromTheEndOfADateBuyNothingFromTheOfferThatGreetsTheHub) {
  StartWithEvents({.editPlayer =
                       [](Player& player) {
                         // Only promotion 4 is left unmarked, which makes the picnic pack the one
                         // promotion that can still greet the player.
                         for (int promo : {1, 2, 3, 5, 6, 7, 8})
                           player.MarkAnnounced(HappeningKind::Promo, promo);
                       },
                   .hasAnnouncements = true});
  // The greetings of the first arrival are closed here, so that the popup seen after the date
  // belongs to the return.
  for (WaitForServer(); OpenPopup() != "none";) driver.Back();
  // With the dungeon announced already, the next arrival in town offers the picnic pack.
  Service<Settings>().SetInt(DUNGEON_SHOWN_KEY, 1);
  MainData().SetSelectedGirl(FindById(Data().Girls, 3));
  MainData().SetSelectedZone(PlayerData().ZonesData.at(ZoneType::Beach));
  Match3GameplayManager::Instance().StartGame(MatchGameMode::Game);
  MatchBot(driver).Win();

  // The finger that takes the result goes on tapping where it was.
  const Vec2 result = Driver::CenterOf(driver.WaitFor("Match3ResultPopup/ConfirmButton"));
  // The taps go on at the same spot while the screens change beneath them. The offer may open
  // under the finger, but no tap may count as a purchase.
  StrayTaps(driver).UntilSeen("PromoPopup/ConfirmButton", result);
  WaitForServer();
  EXPECT_EQ(OpenPopup(), "PromoPopup");
  EXPECT_THAT(Reported("use_promo"), testing::IsEmpty());

  // A deliberate tap still buys. The report says "force" for an offer that opened by itself, where
  // one opened from its icon says "click".
  driver.Tap("PromoPopup/ConfirmButton");
  EXPECT_THAT(Reported("use_promo"), ElementsAre(HasSubstr("force")));
}

TEST_F(OffersTest, EachArrivalAnnouncesOneThingInOrder) {
  StartWithEvents({.editPlayer =
                       [](Player& player) {
                         // Promotions 4 and 8 stay unmarked, which accounts for the two PromoPopup
                         // arrivals and the two hide_promo_popup requests below.
                         for (int promo : {1, 2, 3, 5, 6, 7})
                           player.MarkAnnounced(HappeningKind::Promo, promo);
                       },
                   .hasAnnouncements = true});
  // Returns the names of the popups in the order they appeared, each followed by a space, so an
  // arrival without any gives "". It waits for the server first, so that popups which depend on a
  // reply are counted.
  const auto closeAll = [&] {
    WaitForServer();
    std::string popups;
    for (; OpenPopup() != "none"; driver.Back()) popups += OpenPopup() + " ";
    return popups;
  };
  // The start of the game is itself the first arrival, so five returns make six entries.
  std::vector<std::string> arrivals = {closeAll()};
  for (int arrival = 0; arrival < 5; ++arrival) {
    LeaveHub();
    ReturnToHub();
    arrivals.push_back(closeAll());
  }
  EXPECT_THAT(arrivals, ElementsAre("CalendarPopup BorrowGirlPopup ", "DungeonEventPopup ", "PromoPopup ",
                                    "PromoPopup ", "EventPopup ", ""));
  EXPECT_THAT(Sent("hide_promo_popup"), ElementsAre(HasSubstr("4"), HasSubstr("8")));

  // A new session starts over. On the dungeon's own map its announcement waits for the town.
  Restart();
  EXPECT_EQ(closeAll(), "CalendarPopup BorrowGirlPopup ");
  LeaveHub();
  ReturnToHub(MapType::DrovikEventMap);
  EXPECT_EQ(closeAll(), "");
  LeaveHub();
  ReturnToHub();
  EXPECT_EQ(closeAll(), "DungeonEventPopup ");
}

}  // namespace
}  // namespace velmora
