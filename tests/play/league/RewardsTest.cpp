/*
 * Checks how rewards promised by the server are shown, claimed and removed. Grant or the end of
 * the event puts them on the server's pending list, a sync brings them to the game, and closing a
 * popup sends the claim. The tests cover the order of the chests, claims that are slow or refused,
 * popups that are dropped, and a girl whose figure cannot be loaded. ExpectAllClaimed closes most
 * of the longer scenarios by comparing the game with the server.
 */
#include "LeagueFixture.h"
#include "core/resources/AssetBundleManager.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Http.h"

namespace velmora {
namespace {

using enum RewardReason;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char CHEST[] = "PuzzleEventRewardPopup";
constexpr char GIRL[] = "PuzzleEventNewGirlPopup";
constexpr int LEAGUE_GIRL = 5, DUNGEON_GIRL = 10;

class RewardsTest : public LeagueFixture {
 protected:
  /// Each holds ten cash, or a girl.
  void Grant(std::vector<RewardReason> reasons) {
    // The reasons are copied into the edit, and each becomes a promise of its own, so a reason
    // given twice makes two rewards. The sync afterwards is what makes the game see them.
    Backend().EditPlayer([reasons](localserver::Player& player) {
      for (const RewardReason reason : reasons) {
        const SRIRewardItem cash{0, 10, RewardType::SoftCurrency}, girl{DUNGEON_GIRL, 1, RewardType::Girl};
        player.Promise(reason, {reason == DungeonEventWinGameGirl ? girl : cash});
      }
    });
    Sync();
  }

  void ExpectChest(const std::string& title, const std::string& name) {
    driver.WaitFor(CHEST);
    EXPECT_EQ(driver.TextOf(std::string(CHEST) + "/Title"), utf8::ToUpper(title));
    EXPECT_EQ(driver.TextOf("ChestText"), name);
  }

  // The number counts requests, not popups. A reward claimed twice would raise it, and one left
  // unclaimed would stay on the pending list.
  void ExpectAllClaimed(size_t claims) {
    WaitForServer();
    ExpectInSync();
    EXPECT_FALSE(Popups().CurrentPopup());
    EXPECT_THAT(Sent("take_reward"), SizeIs(claims));
    EXPECT_TRUE(Backend().SavedProgress().pending_rewards.empty());
  }
};

TEST_F(RewardsTest, TheEndOfTheEventPaysEachRewardOnce) {
  StartAt(1);
  // Read before the event ends, so that the 60 crystals can be checked as paid exactly once.
  const int crystals = StaticData::Data().Profile.HardCurrency;
  Backend().EditPlayer(
      [](localserver::Player& player) { player.End(localserver::HappeningKind::PuzzleEvent, EVENT); });
  Sync();
  ExpectChest("Berry Festival", "Golden chest");
  EXPECT_THAT(driver.FindAll("RewardsTransform/RewardCell"), SizeIs(4));
  EXPECT_FALSE(driver.IsShown("PuzzleEventButton"));
  EXPECT_FALSE(driver.IsShown("PlaceTicker"));

  // These profiles still list the reward that is on the screen.
  Sync();
  driver.Tap("TakeItButton");
  driver.WaitFor(GIRL);
  // The girl's popup gets the same treatment as the chest: a sync while it is open must not queue
  // it again. Two claims in all are expected.
  Sync();
  driver.Tap("ILoveItButton");

  ExpectAllClaimed(2);
  EXPECT_EQ(StaticData::Data().Profile.HardCurrency, crystals + 60);
  EXPECT_EQ(FindById(StaticData::Data().Girls, LEAGUE_GIRL)->State, GirlState::Avaliable);
}

TEST_F(RewardsTest, LeagueChestsGoFirstAndEachWaitsForItsClaim) {
  Start({.sampleSave = "midgame"});
  Popups().HideAll();
  // The order is mixed on purpose: the gold chest is granted last and has to be shown first, then
  // the bronze one, then those of the other event.
  Grant({DungeonEventWinGameEpic, DungeonEventWinEvent, DungeonEventWinGameGirl, PuzzleEventBronzeChest,
         DungeonEventWinGameEpic, PuzzleEventGoldChest});

  ExpectChest("Berry Festival", "Golden chest");
  // With the reply held back, one second after closing there must be no popup. The bronze chest
  // appears once the claim is answered.
  Service<Http>().HoldNextReply("take_reward", 2);
  driver.Back();
  driver.Wait(1);
  EXPECT_FALSE(Popups().CurrentPopup());
  ExpectChest("Berry Festival", "Bronze chest");
  driver.Tap("CloseButton");

  ExpectChest("Feather Isle", "Epic chest");
  EXPECT_FALSE(driver.IsShown("AwesomeText"));
  Service<Http>().HoldNextReply("take_reward", 2);
  driver.Back();
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::PuzzleEventRewardPopup)) << "These do not wait";
  driver.Tap("TakeItButton");
  driver.WaitFor(GIRL);
  driver.Back();
  // Five popups were closed but six claims are expected, so one popup stands for two of the
  // rewards.
  ExpectAllClaimed(6);
}

TEST_F(RewardsTest, ADroppedPopupOrAFailedClaimHoldsNothingUp) {
  Start({.sampleSave = "midgame"});
  Popups().HideAll();
  Grant({PuzzleEventSilverChest, PuzzleEventBronzeChest});
  driver.WaitFor(CHEST);
  // Hiding the popup is not the same as closing it: no claim is sent, the reward stays pending,
  // and the next sync shows the chest again.
  Popups().HideAll();
  driver.Step();
  EXPECT_THAT(Sent("take_reward"), IsEmpty());

  Sync();
  ExpectChest("Berry Festival", "Silver chest");
  Backend().AddFault({localserver::FaultKind::Refuse, "take_reward"});
  driver.Tap("TakeItButton");
  // The refusal brings the server's profile, and with it the next chest.
  WaitForServer();
  ExpectChest("Berry Festival", "Bronze chest");
  EXPECT_THAT(Sent("take_reward"), SizeIs(1));
}

TEST_F(RewardsTest, AGirlWonBeforeHerFigureArrivesIsShownInHerPicture) {
  Start({.sampleSave = "midgame"});
  Popups().HideAll();
  // The fault is set before the bundle is unloaded, so an attempt to load it again fails as well.
  // The picture then has to stand in, and the claim must still go through.
  Backend().AddFault({localserver::FaultKind::InternalError, "girl_10_base", localserver::Fault::ALWAYS});
  AssetBundleManager::Instance().UnloadBundle("girl_10_base");
  Grant({DungeonEventWinGameGirl});
  driver.WaitFor(GIRL);
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.IsShown("GirlPlaceObject/Isolde"));
  CheckScreen("reward_girl_not_downloaded");
  driver.Tap("ILoveItButton");
  ExpectAllClaimed(1);
}

TEST_F(RewardsTest, RewardsWaitForTheGacha) {
  Start({.sampleSave = "midgame"});
  Popups().HideAll();
  // Only the kind of the popup on top matters.
  Popups().ShowPopup(UIpopupType::PuzzleEventRewardListPopup)->PopupType = UIpopupType::GatchaPopup;
  Grant({DungeonEventWinGameGold});
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::GatchaPopup));
  Popups().HideAll();
  // The reward was held back while the gacha was on top. It is still pending on the server, so the
  // next sync brings it up.
  Sync();
  ExpectChest("Feather Isle", "Golden chest");
}

TEST_F(RewardsTest, BothPopupsFitInEveryLanguage) {
  Start({.sampleSave = "midgame"});
  const auto reward = Share(ProfileRewardData{.reason = PuzzleEventGoldChest,
                                              .rewardItems = {{LEAGUE_GIRL, 0, RewardType::Girl},
                                                              {1, 60, RewardType::HardCurrency},
                                                              {-7, 1, RewardType::Item},
                                                              {0, 1200, RewardType::SoftCurrency}}});
  CheckInEveryLanguage("reward_chest",
                       [&] { Popups().ShowPopup(UIpopupType::PuzzleEventRewardPopup, reward); });
  // Of the four items, the girl has no icon here. Counts are written for 60 and 1200, but not for
  // the girl or the single item.
  EXPECT_THAT(driver.FindAll("RewardsTransform/Icon"), SizeIs(3));
  EXPECT_THAT(driver.FindAll("RewardsTransform/CountText"), SizeIs(2));

  // The popups are handed this same shared object, so the new reason applies to the second round
  // without building another reward.
  reward->reason = PuzzleEventNewGirl;
  CheckInEveryLanguage("reward_girl",
                       [&] { Popups().ShowPopup(UIpopupType::PuzzleEventNewGirlPopup, reward); });
}

}  // namespace
}  // namespace velmora
