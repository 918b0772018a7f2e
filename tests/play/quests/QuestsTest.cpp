/*
 * Plays the quest screen and its rules against a local server: reports that advance goals, claims,
 * skips paid in crystals, and the popups that rewards bring. Progress is kept on both sides, the
 * client's in StaticData and the server's in Backend().SavedProgress(). Many tests delay, fail or
 * crowd the requests and then require both sides to agree. StartWith edits the save before the
 * game loads, Open brings up a tab, and taps then find a row by its quest id, as in "Quest63". A
 * goal's id is its quest's id with a digit added, so the first goal of quest 63 is 631.
 */
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "engine/platform/Http.h"
#include "engine/scene/Screen.h"
#include "localserver/content/Content.h"
#include "localserver/game/Player.h"
#include "map/activity/NewActivityManager.h"
#include "map/quests/QuestManager.h"
#include "map/quests/QuestRules.h"
#include "map/quests/UIQuestElement.h"
#include "server/NewServerManager.h"
#include "support/PlayTest.h"
#include "support/ReplyTroubles.h"
#include "support/StrayTaps.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/shop/EnergyRefill.h"

namespace velmora {
namespace {

using localserver::Player;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class QuestsTest : public PlayTest {
 protected:
  /// The midgame player, with the festival and its quests running.
  void StartWith(std::function<void(Player&)> edit = [](Player&) {}) {
    // The festival is begun before the caller's edit runs, so the edit can already work on the
    // festival's quests.
    Start({.sampleSave = "midgame", .editPlayer = [edit](Player& player) {
             player.Begin(localserver::HappeningKind::TimedEvent, 1);
             edit(player);
           }});
    driver.Wait(1);
    // Popups that greet the player would cover the tabs that Open has to tap.
    Popups().HideAll();
  }

  void Open(std::string_view tab = "NormalTab") {
    driver.Tap("Tabs/QuestTab");
    driver.Tap(tab);
    driver.Wait(0.3f);
  }

  /// A fresh game whose quests and purse are as they were at `start`, with the quests open on `tab`: a
  /// claimed quest has started the next of its chain, so each try of a claim starts from the quest unclaimed.
  void StartAgainFrom(const localserver::Progress& start, std::string_view tab = "NormalTab") {
    // The purse goes back together with the quests, since a paid try has changed both. The edit
    // reaches only the server's save, and the client takes it over with the restart.
    Backend().EditPlayer([&](Player& player) {
      player.progress.quests = start.quests;
      player.progress.items = start.items;
      player.progress.cash = start.cash;
      player.progress.crystals = start.crystals;
    });
    Restart();
    driver.Wait(1);
    Popups().HideAll();
    Open(tab);
  }

  // The names come in the order of the nodes, which the tests read as the order of the rows.
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    for (const auto& row : Canvas().GetAllBelow<UIQuestElement>()) names.push_back(row->GetNode().name);
    return names;
  }

  static std::shared_ptr<QuestInfo> Quest(int id) { return FindById(StaticData::Data().Quests, id); }
  // The client's count, and `goal` is a position in the list, not a goal's id: Progress(63) reads
  // goal 631. The server's count has to be read from SavedProgress.
  static int Progress(int questId, int goal = 0) { return Quest(questId)->Goals.at(goal)->CurrentProgress; }
  // Types can be joined with |, which counts them together.
  static int Badge(ActivityType type) { return NewActivityManager::Instance().GetActivityCount(type); }
};

TEST(QuestRulesTest, ASkipCostsWhatIsMissingRoundedUpAndNeverLessThanNothing) {
  // At 1.5 a step towards 5: progress 2 lacks 3 steps, 4.5, rounded up to 5; progress 3 lacks 2,
  // exactly 3. Progress 9 is past the goal, and its -6 must come out as 0.
  for (const auto [progress, price] : {std::pair{2, 5}, {3, 3}, {5, 0}, {9, 0}}) {
    EXPECT_EQ(SkipPrice({.CurrentProgress = progress, .GoalValue = 5, .SkipCost = 1.5f}), price) << progress;
  }
}

TEST_F(QuestsTest, AReportAdvancesTheGoalsThatTakeItsKey) {
  StartWith([](Player& player) {
    player.OpenQuest(14);  // Four dates with girl 4. The daily quest 50 takes any three.
    player.OpenQuest(19);  // Five line bombs and three cross bombs.
  });
  // The start may send updates of its own, so the reports below are counted from here.
  const std::size_t sentAtStart = Sent("update_quest_goal").size();
  int changes = 0;
  // Counts the client's own changes. Each must lead to exactly one request, which the check after
  // WaitForServer compares.
  Quests().OnQuestsChanged.Add(this, [&] { ++changes; });

  // The first two reports bring quest 50 to 1 + 2 = 3, which completes it and lights the badge.
  // The third adds nothing to it. Quest 14 is particular about the key and ends at 3, although 4
  // dates are reported in all.
  Quests().UpdateQuestProgress(QuestGoalType::DateFarm, 1, 44);
  Quests().UpdateQuestProgress(QuestGoalType::DateFarm, 2, 4);
  EXPECT_EQ(Badge(ActivityType::NewDailyQuest), 1);
  Quests().UpdateQuestProgress(QuestGoalType::DateFarm, 1);
  EXPECT_EQ(Progress(14), 3);
  EXPECT_EQ(Progress(50), 3) << "A complete quest gains no more";

  // The first goal is full at 5 and still goes on to 6, because the quest stays open until its
  // second goal is full too. Gains stop with the quest and not with the goal, hence the 6 expected
  // at the end.
  Quests().UpdateQuestProgress(QuestGoalType::ActivateFirstSuperGem, 5);
  Quests().UpdateQuestProgress(QuestGoalType::ActivateFirstSuperGem, 1);
  EXPECT_EQ(Quest(19)->CompleteState, QuestCompleteState::InProgress);
  Quests().UpdateQuestProgress(QuestGoalType::ActivateSecondSuperGem, 3);
  EXPECT_EQ(Quest(19)->CompleteState, QuestCompleteState::Complete);
  EXPECT_EQ(Badge(ActivityType::NewNormalQuest | ActivityType::NewDailyQuest), Badge(ActivityType::NewQuest));

  WaitForServer();
  EXPECT_THAT(Sent("update_quest_goal"), SizeIs(sentAtStart + changes));
  Sync();
  EXPECT_EQ(Progress(14), 3);
  EXPECT_EQ(Progress(19), 6);
}

TEST_F(QuestsTest, AReplyDoesNotUndoAReportThatWaitsBehindIt) {
  constexpr int DAILY_INCOME = 52;
  StartWith();
  // Each reply's report joins the queue behind the remaining collections.
  for (ZoneType zone : {ZoneType::Beach, ZoneType::NightClub, ZoneType::Square, ZoneType::Airport}) {
    Server().GetZoneRevenue(static_cast<int>(zone));
  }
  WaitForServer();
  // One for each of the four zones. If a reply's older count replaced the client's, a report still
  // waiting would be lost and the total would be lower.
  EXPECT_EQ(Progress(DAILY_INCOME), 4);
  EXPECT_EQ(Badge(ActivityType::NewDailyQuest), 1);
  // After this the count comes from the server, so the second check shows that all four reports
  // arrived there.
  Sync();
  EXPECT_EQ(Progress(DAILY_INCOME), 4);
}

TEST_F(QuestsTest, TheStartCreditsNormalQuestsWithWhatWasAchievedBefore) {
  StartWith([](Player& player) {
    for (const int quest : {2, 3, 6, 8, 10, 12, 15, 22}) player.OpenQuest(quest);
  });
  // These numbers come from the midgame save and have to change with it. Quest 8 stays at 0, so
  // credit is not simply handed to every quest.
  Sync();
  for (const auto [quest, progress] :
       {std::pair{2, 8}, {3, 13}, {6, 3}, {8, 0}, {10, 8}, {12, 3}, {15, 1}, {22, 14}}) {
    EXPECT_EQ(Progress(quest), progress) << "quest " << quest;
  }
}

TEST_F(QuestsTest, AClaimPaysAndTheChainGoesOn) {
  StartWith();
  const int cash = MainData().SoftCurrency();
  // Quest 35 counts claims, so its progress is noted before the one made here.
  const int claimed = Progress(35);
  Open();
  EXPECT_EQ(Rows().front(), "Quest2") << "What can be claimed comes first";
  EXPECT_EQ(Rows().at(1), "Quest35");
  EXPECT_EQ(driver.TextOf("NormalTab/Badge"), "1");

  driver.Tap("Quest2/TakeRewardButton");
  // Checked straight after the tap: a currency reward is added without waiting for the reply.
  EXPECT_EQ(MainData().SoftCurrency(), cash + 200);
  EXPECT_FALSE(driver.IsShown("NormalTab/Badge"));
  driver.WaitFor("Quest3");
  // The next quest of the chain does not begin at zero. It is credited with the 13 already
  // achieved, the same number the test of the start expects for quest 3.
  EXPECT_EQ(driver.TextOf("Quest3/Progress"), "13/20");
  EXPECT_FALSE(driver.IsShown("Quest2"));
  EXPECT_EQ(Progress(35), claimed + 1);
  ExpectInSync();

  driver.Back();
  EXPECT_FALSE(driver.IsShown("QuestsScreen"));
}

TEST_F(QuestsTest, TheDailyQuestsLeadToTheMainOneAndThenTheirTabGoesOff) {
  StartWith([](Player& player) {
    // Fills the first goal of each of the five daily quests, 501 to 541, since 20 is enough for
    // all of them.
    for (int quest = 50; quest <= 54; ++quest) player.progress.quests[quest].goals[quest * 10 + 1] = 20;
  });
  const int claimed = Progress(35);
  Open("DailyTab");
  // Quest 57 has to come last, as it is the claims of the other five that complete it.
  for (const int quest : {50, 51, 52, 53, 54, 57}) driver.Tap(Format("Quest{0}/TakeRewardButton", quest));

  EXPECT_TRUE(driver.IsShown("DailyTab/Disabled"));
  EXPECT_TRUE(driver.IsShown("NormalPage"));
  // Daily claims are left out of quest 35's count, unlike the normal claim in the test before.
  EXPECT_EQ(Progress(35), claimed);
  ExpectInSync();
}

TEST_F(QuestsTest, EventQuestsAreSkippedForCrystalsOrClaimed) {
  StartWith([](Player& player) {
    player.progress.crystals = 20;
    // Leaves quest 63 short of its goal by as much as costs 5 crystals to skip, so the purse goes
    // from 20 to 15.
    player.progress.quests[63].goals[631] = 9;
  });
  Open("EventTab");
  EXPECT_THAT(Rows(), ElementsAre("Quest64", "Quest63", "Quest62", "Quest61", "Quest60"));

  driver.Tap("Quest63/SkipButton");
  EXPECT_EQ(driver.TextOf("SkipQuestPopup/Price"), "5");
  driver.Tap("SkipQuestPopup/Full");
  // The charge arrives a little after the tap, so the test waits for it, but for no more than a
  // second.
  driver.WaitUntil([] { return MainData().HardCurrency() == 15; }, "the charge", 1);
  EXPECT_THAT(Reported("skip_quest"), SizeIs(1));
  EXPECT_EQ(Progress(60), 3) << "The reward's lanterns count";
  ExpectInSync();

  // The 15 crystals left do not pay for this skip. The player is told so and taken to the crystal
  // shop, and no request is sent, as the list at the end shows.
  driver.Tap("Quest64/ChestButton");
  driver.Tap("SkipQuestPopup/Full");
  WaitForToastSeen(Locale::Get("not_enough_crystalls_description", 66));
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::CrystallShopPopup));
  driver.Back();

  Quests().UpdateQuestProgress(QuestGoalType::CollectItem, 2, 30);
  driver.Tap("Quest60/TakeRewardButton");
  WaitForServer();
  // The skip sends "true" and the plain claim "false", in that order, and nothing else was asked
  // for.
  EXPECT_THAT(Sent("take_quest_reward"), ElementsAre(HasSubstr("true"), HasSubstr("false")));
  ExpectInSync();
}

TEST_F(QuestsTest, ASkipEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  StartWith([](Player& player) {
    player.progress.crystals = 20;
    player.progress.quests[63].goals[631] = 9;
  });
  const localserver::Progress start = Backend().SavedProgress();
  AllowError(SERVER_FAILURE_ERROR);
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    StartAgainFrom(start, "EventTab");
    // Counted after the restart, so that only this round's requests enter the difference.
    const size_t sentBefore = Sent("take_quest_reward").size();
    trouble(Backend(), "take_quest_reward");
    driver.Tap("Quest63/SkipButton");
    driver.Tap("SkipQuestPopup/Full");
    WaitForServer();
    Backend().ClearFaults();
    EXPECT_EQ(Sent("take_quest_reward").size() - sentBefore, sendings);
    EXPECT_EQ(Backend().SavedProgress().crystals, isPaid ? 15 : 20);
    // Whatever became of the reply, the client must end with the server's number of crystals,
    // neither charged for nothing nor spared a charge that was made.
    EXPECT_EQ(MainData().HardCurrency(), Backend().SavedProgress().crystals);
    EXPECT_EQ(Backend().SavedProgress().quests.at(63).claimed, isPaid);
    EXPECT_EQ(Quest(63)->CompleteState == QuestCompleteState::CompleteAndTakeReward, isPaid);
    ExpectInSync();
    Popups().HideAll();
  }
}

// A claim counts towards the quest of claims, and so it may only once the server has taken it.
TEST_F(QuestsTest, AClaimEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  constexpr int CLAIMS_QUEST = 35, CLAIMS_GOAL = 351;
  StartWith();
  const localserver::Progress start = Backend().SavedProgress();
  AllowError(SERVER_FAILURE_ERROR);
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // A paid round has already replaced quest 2 by its successor, so each round needs the quest
    // back before its button can be tapped.
    StartAgainFrom(start);
    const size_t sentBefore = Sent("take_quest_reward").size();
    trouble(Backend(), "take_quest_reward");
    driver.Tap("Quest2/TakeRewardButton");
    WaitForServer();
    Backend().ClearFaults();
    const localserver::Progress after = Backend().SavedProgress();
    EXPECT_EQ(Sent("take_quest_reward").size() - sentBefore, sendings);
    EXPECT_EQ(after.quests.at(2).claimed, isPaid);
    // The cash, the claimed flag and the count of claims have to move together: 200 and one claim
    // when paid, nothing at all otherwise.
    EXPECT_EQ(after.cash, start.cash + (isPaid ? 200 : 0));
    EXPECT_EQ(after.quests.at(CLAIMS_QUEST).goals.at(CLAIMS_GOAL),
              start.quests.at(CLAIMS_QUEST).goals.at(CLAIMS_GOAL) + (isPaid ? 1 : 0));
    EXPECT_EQ(Progress(CLAIMS_QUEST), after.quests.at(CLAIMS_QUEST).goals.at(CLAIMS_GOAL));
    ExpectInSync();
    Popups().HideAll();
  }
}

TEST_F(QuestsTest, AClaimThatAnEarlierOneCompletesReachesTheServerAfterItsGain) {
  // One claim short of quest 35's goal, so the claim of quest 2 completes it.
  StartWith([](Player& player) { player.progress.quests[35].goals[351] = 21; });
  Open();
  // The first claim is still unanswered when the second is tapped. The second has to wait its
  // turn, because the server can accept it only after counting the first.
  Service<Http>().HoldNextReply("take_quest_reward", 2);
  driver.Tap("Quest2/TakeRewardButton");
  driver.Tap("Quest35/TakeRewardButton");
  WaitForServer();
  EXPECT_TRUE(Backend().SavedProgress().quests.at(2).claimed);
  EXPECT_TRUE(Backend().SavedProgress().quests.at(35).claimed);
  EXPECT_EQ(Sent("take_quest_reward").size(), 2u);
  ExpectInSync();
}

TEST_F(QuestsTest, AClaimThatAPurchaseUnderWayCompletesReachesTheServerAfterIt) {
  StartWith([](Player& player) {
    player.OpenQuest(20);  // A hundred crystals spent; the refill's twenty complete it.
    // 85 alone falls short of a hundred, and 85 + 20 = 105 passes it. Quest 20 is therefore
    // complete only by the purchase still under way.
    player.progress.quests[20].goals[201] = 85;
    player.progress.crystals = 50;
    player.progress.energy = 3;
  });
  Open();
  // The hold keeps the refill unanswered while the claim is tapped. Without it the two would never
  // overlap.
  Service<Http>().HoldNextReply("refill_energy", 1);
  OfferEnergyRefill();
  driver.Tap("BuyEnergyPopup/BuyButton/Full");
  driver.Tap("Quest20/TakeRewardButton");
  WaitForServer();
  // Sent ahead of the purchase's progress, the claim would be refused and the quest offered again.
  EXPECT_TRUE(Backend().SavedProgress().quests.at(20).claimed);
  EXPECT_THAT(Sent("take_quest_reward"), SizeIs(1));
  ExpectInSync();
}

TEST_F(QuestsTest, AClaimThatWaitsIsDroppedWithTheQueueByTechnicalWorks) {
  StartWith([](Player& player) { player.progress.quests[35].goals[351] = 21; });
  AllowError("");
  Open();
  Backend().AddFault({localserver::FaultKind::Unavailable, "take_quest_reward"});
  // The failing answer is held for two seconds, so that quest 35's claim is already waiting behind
  // it when the works are announced.
  Service<Http>().HoldNextReply("take_quest_reward", 2);
  driver.Tap("Quest2/TakeRewardButton");
  driver.Tap("Quest35/TakeRewardButton");
  driver.WaitFor("TechWorksPopup", 10);
  // Gives a claim that had wrongly stayed in the queue time to be sent before the requests are
  // counted.
  driver.Wait(4);
  EXPECT_THAT(Sent("take_quest_reward"), SizeIs(1));
  driver.Tap("TechWorksPopup/ConfirmButton");
  WaitUntilLoaded();
  WaitForServer();
  // Counted again after the reload, since a queue that outlived it would send the old claim now.
  EXPECT_THAT(Sent("take_quest_reward"), SizeIs(1));
  EXPECT_FALSE(Backend().SavedProgress().quests.at(35).claimed);
  ExpectInSync();
}

TEST_F(QuestsTest, TheClientIsNotIdleBeforeASkipsChargeHasCome) {
  StartWith([](Player& player) {
    player.progress.crystals = 20;
    player.progress.quests[63].goals[631] = 9;
  });
  Open("EventTab");
  driver.Tap("Quest63/SkipButton");
  driver.Tap("SkipQuestPopup/Full");
  // Idle, the client has to show what the server holds, and it may let the player pay again.
  WaitForServer();
  // Read without any further wait: when WaitForServer returns, the charge must already have landed
  // in the client's purse.
  EXPECT_EQ(MainData().HardCurrency(), 15);
  ExpectInSync();
}

TEST_F(QuestsTest, AHalfPriceSkipShowsWhatTheServerTakes) {
  constexpr int HALF_CRYSTALS_PROMO = 7;
  StartWith([](Player& player) {
    player.Begin(localserver::HappeningKind::Promo, HALF_CRYSTALS_PROMO);
    player.progress.crystals = 20;
    player.progress.quests[63].goals[631] = 9;
  });
  Open("EventTab");
  driver.Tap("Quest63/SkipButton");
  driver.Tap("SkipQuestPopup/Half");
  // Half of the 5 crystals would be 2.5. The number shown and the amount taken must both be 2, so
  // 20 becomes 18. Rounding differently on the two sides would show one price and charge another.
  driver.WaitForText("-2");
  driver.WaitUntil([] { return MainData().HardCurrency() == 18; }, "the charge", 1);
}

TEST_F(QuestsTest, APhotoIsNamedAfterItsGirlAndNeedsRoomInTheGallery) {
  StartWith([](Player& player) {
    // All four dates of quest 14 are made, and a gallery of 14 is full in this save, so the photo
    // can be had only after buying room.
    player.progress.quests[14].goals[141] = 4;
    player.progress.gallery_size = 14;
  });
  Open();
  driver.Tap("Quest14/Reward[0]");
  driver.WaitForText(Locale::Get("photo_for", "Poppy"));
  // A tap in the corner puts the hint away, so that it does not stand in the way of the claim.
  driver.TapAt({10, 10});

  driver.Tap("Quest14/TakeRewardButton");
  // The badge counts the photo while the offer for more room is still open. Viewing it clears that
  // badge, and one for a new message is there instead.
  EXPECT_EQ(Badge(ActivityType::NewPhoto), 1);
  driver.Tap("BuyGalleryPopup/Full[0]");
  driver.Tap("NewPhotoPopup/ViewButton");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::PhotoPopup));
  EXPECT_EQ(Badge(ActivityType::NewPhoto), 0);
  EXPECT_EQ(Badge(ActivityType::NewMessage), 1);
  ExpectInSync();
}

TEST_F(QuestsTest, TapsAtFourteenASecondOnTheRewardBuyNoRoomForItsPhotoUntilTheOfferIsSeen) {
  StartWith([](Player& player) {
    player.progress.quests[14].goals[141] = 4;
    player.progress.gallery_size = 14;
    // Gives a stray purchase something to spend, so that it would show in the purse. The claim
    // itself adds 5, which makes 35.
    player.progress.crystals = 30;
  });
  Open();
  // The taps stay where the claim button was while the offer opens over it. They may bring up the
  // offer but must not buy from it.
  StrayTaps(driver).UntilSeen("BuyGalleryPopup/Pack[1]/BuyButton",
                              Driver::CenterOf(driver.WaitFor("Quest14/TakeRewardButton")));
  WaitForServer();
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::BuyGalleryPopup));
  EXPECT_THAT(Sent("update_gallery_size"), IsEmpty());
  EXPECT_EQ(MainData().HardCurrency(), 35) << "The quest's own 5 crystals, and nothing spent";
}

TEST_F(QuestsTest, AGirlWaitsForTheServerAndAnOutfitAndTheSecretHaveTheirPopups) {
  StartWith([](Player& player) {
    player.progress.quests[6].goals[61] = 14;
    player.progress.quests[16].goals[161] = 8;
    // Two claims short of the goal: quests 6 and 16 supply them, and only then can quest 35 be
    // claimed further down.
    player.progress.quests[35].goals[351] = 20;
  });
  Open();
  Service<Http>().HoldNextReply("take_quest_reward", 1);
  driver.Tap("Quest6/TakeRewardButton");
  // The second tap falls while the first claim's reply is held. The single request counted below
  // shows that it did nothing.
  driver.Tap("Quest6/TakeRewardButton");
  EXPECT_FALSE(Popups().CurrentPopup());
  WaitForServer();
  EXPECT_THAT(Sent("take_quest_reward"), SizeIs(1));
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::NewGirlPopup));
  Popups().HideAll();

  // No wait for the server here: unlike the girl, the outfit brings its popup straight after the
  // tap.
  driver.Tap("Quest16/TakeRewardButton");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::NewPhotoPopup));
  driver.Back();

  driver.Tap("Quest35/TakeRewardButton");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::ZynPopup));
  ExpectInSync();
}

TEST_F(QuestsTest, EveryTabFitsInEveryLanguage) {
  StartWith([](Player& player) {
    for (const int quest : {14, 16, 19}) player.OpenQuest(quest);
    player.progress.quests[51].goals[511] = 5;
    player.progress.quests[63].goals[631] = 12;
    player.progress.quests[64].goals[641] = 12;
  });
  for (const auto language : {LocalizationLanguage::English, LocalizationLanguage::Russian,
                              LocalizationLanguage::Japanese, LocalizationLanguage::Chinese}) {
    Locale::Change(language);
    for (const char* tab : {"NormalTab", "DailyTab", "EventTab"}) {
      Open(tab);
      CheckScreen(Format("quests_{0}_{1}", tab, EnumName(language)));
    }
    // EventTab is the last tab opened by the loop, so quest 62 is on screen here.
    driver.Tap("Quest62/SkipButton");
    driver.Wait(0.5f);
    CheckScreen("quests_skip_" + EnumName(language));
    // The first step back closes the skip popup and the second the quest screen, which leaves the
    // tabs free for the next language.
    driver.Back();
    driver.Back();
  }

  Screen::SetHeight(Screen::MAX_HEIGHT);
  Open("EventTab");
  CheckScreen("quests_tall");
  driver.Back();
  // Done while the screen is closed, so that Open builds its list from the changed states. With
  // every quest at None no row is left, and the screen has to say that all is done.
  for (const auto& quest : StaticData::Data().Quests) quest->CompleteState = QuestCompleteState::None;
  Open();
  EXPECT_TRUE(driver.IsShown("AllDone"));
  CheckScreen("quests_all_done");
}

}  // namespace
}  // namespace velmora
