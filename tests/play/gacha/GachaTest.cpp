/*
 * Rolls the gacha against the local server and checks the prizes shown, the requests sent and the
 * crystals left. OpenGacha sets the crystals, the free roll and, if wished, the one prize the box
 * can give, which makes the outcome of a roll known. A roll locks the game until its reveal is
 * over, and AwaitReveal watches that lock. Several tests then disturb the roll, by a lost network,
 * a late or refused reply, or a popup on top, to see that the lock is given back.
 */
#include "GachaFixture.h"
#include "core/data/Prices.h"
#include "core/resources/AssetBundleManager.h"
#include "engine/platform/Http.h"
#include "events/gacha/GachaRules.h"
#include "support/ReplyTroubles.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The ids of one prize of each kind in content/gacha.json.
constexpr int ITEM = 1, GIRL = 7, PHOTO = 8, OUTFIT = 10, ANIMATION = 11;

class GachaTest : public GachaFixture {
 protected:
  /// With `onlyPrize` the box holds nothing else.
  void OpenGacha(int crystals, bool isFreeRollReady, std::optional<int> onlyPrize = {}) {
    StartOnHub(
        [=](localserver::Player& player) {
          player.progress.crystals = crystals;
          // A time of 0 lies in the past, so the free roll is ready; otherwise it is an hour away.
          player.progress.free_roll_at = isFreeRollReady ? 0 : player.now + 3600;
        },
        [=](localserver::Content& content) {
          for (auto& [id, prize] : *content.Wire.gacha_rewards) {
            // Prizes marked as test ones are left out of the box, so marking all but one leaves
            // just that one. Without onlyPrize nothing is marked.
            if (onlyPrize && id != onlyPrize) prize.is_test = true;
          }
        });
    driver.Tap("Mall/Place");
    driver.WaitFor("GatchaPopup");
  }

  // Returns at once if nothing is locked, so it belongs after a tap that has started a roll.
  void AwaitReveal() {
    driver.WaitUntil([] { return !IsLocked(); }, "the end of the reveal");
  }
  size_t PrizesShown() const { return driver.FindAll("Prizes/Prize").size(); }
  static float FreeRollTimer() { return PlayerData().ZonesData.at(ZoneType::Mall)->ProfitTimer(); }
};

// Follows one free roll through its stages, and checks that it leaves the crystals alone and sets
// the timer going again.
TEST_F(GachaTest, TheFreeRollCostsNothingAndRestartsTheMallsTimer) {
  OpenGacha(100, true, ITEM);
  EXPECT_EQ(driver.FindAll("Groups/Group").size(), 1u) << "kinds with only test prizes are hidden";
  driver.Tap("FreeRoll");
  driver.Wait(1.2f);
  CheckScreen("gacha_shaking");
  // The back key comes while the box shakes and must change nothing: the opening follows as
  // planned.
  driver.Back();
  driver.Wait(0.9f);
  CheckScreen("gacha_opening");
  EXPECT_TRUE(IsLocked());
  EXPECT_EQ(PrizesShown(), 0u);

  AwaitReveal();
  driver.Wait(0.3f);
  CheckScreen("gacha_one_prize");
  EXPECT_EQ(PrizesShown(), 1u);
  EXPECT_THAT(Sent("roll_gacha"), ElementsAre(HasSubstr(R"("times":1,"is_force":false)")));
  EXPECT_EQ(MainData().HardCurrency(), 100);
  // More than a minute shows that the timer was set anew and does not just hold a rest.
  EXPECT_GT(FreeRollTimer(), 60);

  driver.Tap("ThanksButton");
  driver.WaitUntilGone("GatchaLighting");
  EXPECT_TRUE(driver.IsShown("RollOnce"));
  EXPECT_FALSE(driver.IsShown("FreeRoll"));
  driver.Tap("GatchaPopup/CloseButton");
  EXPECT_FALSE(driver.IsShown("Mall/RewardButton"));
  ExpectInSync();
}

TEST_F(GachaTest, WithAdsOnTheirButtonGivesTheFreeRoll) {
  OpenGacha(0, true, ITEM);
  driver.Back();
  // Set after the hub is up, so the box is closed and opened again to take up the change.
  Data().Consts.IsShowAds = true;
  driver.Tap("Mall/RewardButton");
  driver.WaitFor("GatchaPopup");
  EXPECT_FALSE(driver.IsShown("FreeRoll"));
  driver.Tap("AdsRoll");
  AwaitReveal();
  EXPECT_THAT(Sent("roll_gacha"), ElementsAre(HasSubstr(R"("is_force":false)")));
}

TEST_F(GachaTest, OneCrystalShortLeadsThroughTheShopToTheRoll) {
  // A roll costs 9 crystals, so 8 leave 1 missing, which is the number in the toast.
  OpenGacha(8, false, ITEM);
  driver.Tap("RollOnce");
  WaitForToastSeen(Locale::Get("not_enough_crystalls_description", 1));
  EXPECT_THAT(Sent("roll_gacha"), testing::IsEmpty());

  driver.Tap("CrystalsPanel/Pack[0]");
  driver.Tap("InformPopup/ConfirmButton");
  // The roll goes on by itself after the purchase, with no second tap on its button.
  driver.WaitFor("Prizes/Prize");
  AwaitReveal();
  EXPECT_THAT(Sent("roll_gacha"), ElementsAre(HasSubstr(R"("times":1,"is_force":true)")));
  ExpectInSync();
}

TEST_F(GachaTest, TenPrizesComeOneByOneWithNoAnnouncementAndLeaveTheFreeRoll) {
  // All prizes are in the box, and 69 crystals are exactly the base price of ten rolls. The free
  // roll is ready too, and the paid one must not use it up.
  OpenGacha(69, true);
  driver.Tap("RollTen");
  driver.WaitFor("Prizes/Prize");
  driver.Wait(0.5f);
  // Half a second after the first prize three are out, which shows that they come one by one.
  EXPECT_EQ(PrizesShown(), 3u);
  AwaitReveal();
  EXPECT_EQ(PrizesShown(), 10u);
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::GatchaPopup));
  EXPECT_EQ(MainData().HardCurrency(), 69 - PromoPrice(69, CurrencyType::Hard));
  driver.Wait(0.5f);
  InEveryLanguage([&](auto language) { CheckScreen(Format("gacha_ten_prizes_{0}", language)); });

  driver.Tap("ThanksButton");
  driver.Tap("FreeRoll");
  driver.WaitFor("ThanksButton");
  // The new roll may have shown its own prize by now, so one is allowed, but none of the ten may
  // be left.
  EXPECT_LE(PrizesShown(), 1u) << "the ten are gone";
}

// A prize of the box and the popup that announces it.
struct Announcement {
  int Prize;
  const char* Popup;
};

class GachaPrizeTest : public GachaTest, public testing::WithParamInterface<Announcement> {};

TEST_P(GachaPrizeTest, ASinglePrizeIsAnnouncedAndThenMarkedAsOwned) {
  const auto [prize, popup] = GetParam();
  // Exactly the price of one roll, with the prize under test as the sole content of the box.
  OpenGacha(9, false, prize);
  EXPECT_FALSE(IsPrizeOwned(Data(), *FindById(Data().GatchaRewards, prize)));
  driver.Tap("RollOnce");
  driver.WaitFor(popup);
  driver.Wait(0.6f);
  CheckScreen(Format("gacha_announcement_{0}", prize));
  EXPECT_FALSE(IsLocked());
  EXPECT_FALSE(driver.IsShown("GatchaLighting"));

  // The girl's popup is closed by the back key, while the others are left through their picture.
  // Both ways lead back to the reveal.
  if (prize == GIRL) {
    driver.Back();
  } else {
    driver.Tap("ViewButton");
    driver.Tap("PhotoPopup/CloseButton");
  }
  driver.WaitFor("GatchaLighting");
  driver.Wait(0.6f);
  CheckScreen(Format("gacha_prize_{0}", prize));
  driver.Tap("ThanksButton");
  driver.Tap("Groups/Group");
  driver.WaitFor("GatchaGroupTooltip/GainedIcon");
}

INSTANTIATE_TEST_SUITE_P(EachKind, GachaPrizeTest,
                         testing::Values(Announcement{GIRL, "NewGirlPopup"},
                                         Announcement{PHOTO, "NewPhotoPopup"},
                                         Announcement{OUTFIT, "NewPhotoPopup"},
                                         Announcement{ANIMATION, "NewPhotoPopup"}),
                         [](const auto& info) { return ToText(info.param.Prize); });

// Leaving through the popup of the girl has to take the box and its reveal along, so that neither
// lies over the talk.
TEST_F(GachaTest, VisitingTheGirlJustWonLeavesTheGacha) {
  OpenGacha(9, false, GIRL);
  driver.Tap("RollOnce");
  driver.Tap("NewGirlPopup/VisitButton");
  driver.Tap("DialogBubble");
  EXPECT_FALSE(Popups().CurrentPopup());
  EXPECT_FALSE(driver.IsShown("GatchaLighting"));
}

TEST_F(GachaTest, ARollMadeOfflineGoesOnWhenTheNetworkIsBack) {
  OpenGacha(100, false, ITEM);
  // The missing first letter lets the text match whether it is written with a capital or not.
  AllowError("nternet");
  Service<Http>().isReachable = false;
  driver.Tap("RollOnce");
  driver.Wait(4);
  // While the player is asked to try again the lock must be off, or the button of the message
  // could not be tapped.
  EXPECT_FALSE(IsLocked());
  EXPECT_FALSE(driver.IsShown("GatchaLighting"));

  Service<Http>().isReachable = true;
  driver.Tap("InformPopup/ConfirmButton");
  driver.WaitFor("Prizes/Prize");
  AwaitReveal();
  // The roll asked for before and after the break is one and the same, so one request is counted.
  EXPECT_EQ(Sent("roll_gacha").size(), 1u);
  ExpectInSync();
}

TEST_F(GachaTest, ALateReplyIsAwaitedAndAnUnknownPrizeIsSkipped) {
  OpenGacha(100, false, ITEM);
  // The check after 3.2 seconds falls just before the reply at 3.5, when the box has to wait,
  // locked and with no prize.
  Service<Http>().HoldNextReply("roll_gacha", 3.5f);
  driver.Tap("RollOnce");
  driver.Wait(3.2f);
  EXPECT_TRUE(IsLocked());
  EXPECT_EQ(PrizesShown(), 0u);
  CheckScreen("gacha_awaiting_reply");
  WaitForServer();
  driver.Step(2);
  EXPECT_EQ(PrizesShown(), 1u);
  AwaitReveal();
  driver.Tap("ThanksButton");

  driver.Tap("RollOnce");
  // Cleared after the roll is asked for and before its prize is shown, so the reply names a prize
  // that the game no longer knows. The reveal must still end.
  Data().GatchaRewards.clear();
  AwaitReveal();
  EXPECT_EQ(PrizesShown(), 0u);
  driver.Tap("ThanksButton");
}

TEST_F(GachaTest, APhotoThatIsNotDownloadedGetsItsCardButNoAnnouncement) {
  OpenGacha(100, false, PHOTO);
  AllowError("girl_3_");
  driver.Tap("RollOnce");
  WaitForServer();
  // The prize is known by now but not yet revealed, so its picture is missing just when the
  // announcement would need it.
  AssetBundleManager::Instance().UnloadBundle("girl_3_additional");
  AwaitReveal();
  EXPECT_EQ(PrizesShown(), 1u);
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::GatchaPopup));
}

// Ends three rolls in different ways, by a refusal, by a popup in the middle and by hiding all
// popups, and looks at the lock after each.
TEST_F(GachaTest, NoEndOfARollLeavesTheGameLocked) {
  OpenGacha(500, false);
  AllowError("refused");
  Backend().AddFault({.Kind = localserver::FaultKind::Refuse, .Route = "roll_gacha"});
  driver.Tap("RollOnce");
  AwaitReveal();
  driver.Wait(3);
  EXPECT_FALSE(driver.IsShown("RewardPanel"));
  EXPECT_EQ(MainData().HardCurrency(), 500);

  // Covered in the middle of the reveal, it goes on from there.
  driver.Tap("RollTen");
  // Index 3 is the fourth prize, so six of the ten are still to come when the popup covers them.
  driver.WaitFor("Prizes/Prize[3]");
  Popups().ShowPopup(UIpopupType::ZynPopup, {}, 9);
  driver.Wait(3);
  driver.Back();
  EXPECT_TRUE(IsLocked());
  AwaitReveal();
  EXPECT_EQ(PrizesShown(), 10u);

  driver.Tap("ThanksButton");
  driver.Tap("RollOnce");
  // Makes sure that the roll is under way, as hiding the popups before it would prove nothing.
  ASSERT_TRUE(IsLocked());
  Popups().HideAll();
  driver.Wait(3);
  EXPECT_FALSE(IsLocked());
  EXPECT_FALSE(driver.IsShown("GatchaLighting"));
}

TEST_F(GachaTest, APaidRollEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  // The item that the prize ITEM adds to the player, one for each roll.
  constexpr int PRIZE_ITEM = 40;
  OpenGacha(100, false, ITEM);
  const int price = PromoPrice(9, CurrencyType::Hard);
  AllowError(SERVER_FAILURE_ERROR);
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // The account is not put back between rounds. Each round is measured against the state before
    // it, and 100 crystals have to last for all of them.
    const localserver::Progress before = Backend().SavedProgress();
    const size_t sentBefore = Sent("roll_gacha").size();
    trouble(Backend(), "roll_gacha");
    driver.Tap("RollOnce");
    WaitForServer();
    AwaitReveal();
    Backend().ClearFaults();
    const localserver::Progress after = Backend().SavedProgress();
    EXPECT_EQ(Sent("roll_gacha").size() - sentBefore, sendings);
    EXPECT_EQ(after.crystals, before.crystals - (isPaid ? price : 0));
    EXPECT_EQ(after.items.at(PRIZE_ITEM), before.items.at(PRIZE_ITEM) + (isPaid ? 1 : 0));
    EXPECT_EQ(MainData().HardCurrency(), after.crystals);
    EXPECT_EQ(PrizesShown(), isPaid ? 1u : 0u);
    EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::GatchaPopup)) << "nothing covers it";
    ExpectInSync();
    // A roll that failed shows no prizes and so no button, and the next round can begin at once.
    if (driver.IsShown("ThanksButton")) driver.Tap("ThanksButton");
  }
}

TEST_F(GachaTest, AGroupsBubbleListsItsPrizesAndStaysOnTheScreen) {
  OpenGacha(100, true);
  driver.Wait(0.5f);
  InEveryLanguage([&](auto language) { CheckScreen(Format("gacha_{0}", language)); });

  const auto marina = Locale::Get(FindById(Data().Girls, 3)->Name);
  // Each row gives the index of a group, the number of its prizes and the text shown for the first
  // of them.
  const struct {
    int Group;
    size_t Prizes;
    std::string FirstPrize;
  } groups[] = {{0, 6, Locale::Get(FindById(Data().Items, 40)->TitleKey)},
                {2, 2, Locale::Get("photo_for", marina)},
                {3, 1, Locale::Get("outfit_for", marina)},
                {4, 1, Locale::Get("animated_photo_for", Locale::Get(FindById(Data().Girls, 4)->Name))}};
  for (const auto& [group, prizes, firstPrize] : groups) {
    driver.Tap(Format("Groups/Group[{0}]", group));
    driver.Wait(0.9f);
    CheckScreen(Format("gacha_group_{0}", group));
    EXPECT_EQ(driver.FindAll("GatchaGroupTooltip/Prize").size(), prizes);
    const Rect bubble = driver.Find("GatchaGroupTooltip/BackgroundImage")->WorldRect();
    // Takes the side of the bubble that lies farther from the middle, at x = 0. From -13 to 9 the
    // result is 13, which still fits; the 0.01 allows for rounding.
    EXPECT_LE(std::max(-bubble.min.x, bubble.max.x), 13.01f);

    driver.Tap("GatchaGroupTooltip/Prize");
    driver.WaitForText(firstPrize);
    driver.TapAt({540, 20});
    driver.TapAt({540, 20});
    driver.WaitUntilGone("GatchaGroupTooltip");
  }
}

// The first Back may close just the bubble and the second one the box, so one key press must not
// reach both.
TEST_F(GachaTest, TheBackKeyClosesAGroupsBubbleBeforeTheBox) {
  OpenGacha(100, true);
  driver.Tap("Groups/Group");
  driver.WaitFor("GatchaGroupTooltip/Prize");
  driver.Back();
  driver.WaitUntilGone("GatchaGroupTooltip");
  EXPECT_TRUE(driver.IsShown("GatchaPopup"));
  driver.Back();
  driver.WaitUntilGone("GatchaPopup");
}

}  // namespace
}  // namespace velmora
