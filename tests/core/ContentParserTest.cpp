/*
 * Checks how raw content records become linked game data. The fixture has parsed CONTENT before a
 * test body runs, so most tests just read the result, while others parse again to see what is
 * replaced and what stays. Expected lists depend on the order of entries in CONTENT as well as on
 * their values.
 */
#include "core/DataFixture.h"
#include "core/data/DialogDatabase.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ContentParser = DataFixture;

TEST_F(ContentParser, KeepsDocumentOrderAndFixesPrices) {
  EXPECT_THAT(Each(data.Items, &ItemStaticData::Id), ElementsAre(7, 3, 5, 9));
  // Item 7 has no power_up_usage_type and gets All; item 3 has an explicit 0 and gets None.
  EXPECT_EQ(data.Items[0]->PowerUpUsage, PowerUpUsageType::All);
  EXPECT_EQ(data.Items[1]->PowerUpUsage, PowerUpUsageType::None);
  EXPECT_THAT(data.Zones[0]->OpenDayTime, ElementsAre(DayTimeType::Morning, DayTimeType::Evening));
  // Of the two main_balance entries the first in the document counts, key 2 with 20, and not key 1
  // with 99.
  EXPECT_EQ(data.Consts.MaxEnergyCount, 20);
  EXPECT_EQ(data.Consts.EnergyRefillCost, 20);
  EXPECT_FALSE(data.Consts.IsShowAds);
  EXPECT_TRUE(data.Consts.InterstitialAds);
}

TEST_F(ContentParser, LinksAGirlToTheRestAndSkipsWhatDangles) {
  const GirlStaticData& girl = Girl();
  EXPECT_EQ(girl.FirstDialogStageTitle, "girl_4_sd");
  EXPECT_EQ(std::pair(girl.CurrentEnergy, girl.MaxEnergy), std::pair(10, 6));

  // Her lines go by the replica's key, her facts by its id.
  EXPECT_THAT(Each(girl.Replics, &ReplicInfo::LocalizationKey), ElementsAre("hello"));
  // Both links say 10. The line takes key 10, "hello"; the fact takes the replica whose id is 10,
  // stored under key 11, "how_old".
  EXPECT_THAT(Each(girl.Facts, &GirlFact::AnswerToOpenFactKey), ElementsAre("how_old", ""));
  EXPECT_THAT(Each(girl.GemUpgrades, [](auto track) { return track->Upgrades.size(); }),
              ElementsAre(0, 0, 1, 0));

  ASSERT_EQ(girl.SuperDateData.size(), 1u);
  // Three entries of level 2 fold into one. The photo is that of the first, and the repeated item
  // 7 takes its later count, 5 rather than 3.
  EXPECT_EQ(girl.SuperDateData[0]->PhotoId, 1);
  EXPECT_THAT(Each(girl.SuperDateData[0]->ItemsToUnlock, &ItemToUnlock::Count), ElementsAre(5, 1));

  EXPECT_THAT(Each(girl.Affections[0]->Rewards, &ItemStaticData::Count), ElementsAre(4));
  // The reward's count of 4 sits on a separate object, so the shared item keeps 0.
  EXPECT_EQ(data.Items[0]->Count, 0);
  // Sorted by key, though the document starts with 30. Outfit 15 points at item 404 and is
  // dropped.
  EXPECT_THAT(Each(girl.Outfits, &GirlOutfitInfo::Id), ElementsAre(10, 20, 30));
  EXPECT_EQ(girl.Outfits[2]->Item, data.Items[0]);
}

TEST_F(ContentParser, BuildsPacksAndEvents) {
  const ShopPackInfo& pack = *data.ShopPacks[1];
  EXPECT_EQ(std::pair(pack.Discount, pack.Profit), std::pair(0.5f, 1.5f));
  EXPECT_FALSE(pack.IsActive);
  EXPECT_EQ(pack.GirlId, 4);
  ASSERT_EQ(pack.Items.size(), 1u);
  // The id is the position's 22, while the title comes from item 7. The position with a girl sets
  // GirlId and adds no item.
  EXPECT_EQ(std::tuple(pack.Items[0]->Id, pack.Items[0]->Count, pack.Items[0]->TitleKey),
            std::tuple(22, 100, "rose"));

  EXPECT_EQ(data.Promo[0]->Expire, NOW);
  EXPECT_EQ(data.PuzzleEventData.Rewards.size(), 1u);
  // The reward for places 1 to 3 is filed under 1 alone. Parameter 5 with reward_type 4 leads to
  // item 9, whose resource name is girl_5_icon. Rewards without a place, a parameter or a known
  // item are left out.
  EXPECT_THAT(Each(data.PuzzleEventData.Rewards.at(1), &PuzzleEventRangeReward::Item),
              ElementsAre(data.Items[0], data.Items[3]));
  EXPECT_EQ(data.BorrowGirlEvent.size(), 1u);
  EXPECT_EQ(data.BorrowGirlEvent.at(6)->Title, "first");
  EXPECT_EQ(data.DungeonEvents.at(1)->Levels.at(8)->State, DungeonLevelState::Unlocked);
}

TEST_F(ContentParser, LogsMissingMapsAndTellsAbsentFromEmpty) {
  // This copy of the pointer keeps the old girl and her outfits' items alive after the next parse
  // empties the list.
  const auto heldGirl = data.Girls[0];
  data.ParseServerStaticData(
      FromJson<SRIStaticData>(R"({"promo": null, "events": {}, "dungeon_event": {}})"));

  // Taken out of errors, since the fixture's destructor expects none to be left.
  EXPECT_THAT(std::exchange(errors, {}),
              testing::IsSupersetOf({"Content has no \"girl\"", "Content has no \"main_balance\""}));
  EXPECT_THAT(data.Girls, IsEmpty());
  EXPECT_THAT(data.Events, IsEmpty());
  EXPECT_EQ(data.Promo.size(), 1u);
  EXPECT_EQ(data.DungeonEvents.size(), 1u);
  EXPECT_EQ(data.Consts.MaxEnergyCount, 20);
  EXPECT_EQ(heldGirl->Outfits[2]->Item->TitleKey, "rose");
}

TEST_F(ContentParser, ShufflesAnswersWithoutLosingTheCorrectOne) {
  const auto content = FromJson<SRIStaticData>(CONTENT);
  DialogDatabase& dialogs = DialogDatabase::Data();
  std::set<int> places;
  // With an even shuffle of three answers, the chance that 40 parses miss one of the places is
  // below one in a million.
  for (int parse = 0; parse < 40; ++parse) {
    dialogs.ParseQuestions(*content.girl, *content.question, *content.answer);
    const auto question = dialogs.GetQuestion("q");
    EXPECT_EQ(question->AnswersKeys.at(question->CorrectAnswer).AnswerKey, "yes");
    places.insert(question->CorrectAnswer);
  }
  EXPECT_THAT(places, ElementsAre(0, 1, 2));
  EXPECT_THAT(Each(dialogs.QuestionGroups, &DialogDataQuestionGroup::GirlId), ElementsAre(4, 3));
  EXPECT_FALSE(dialogs.GetQuestion(2));
}

TEST_F(ContentParser, SplitsStageParametersAndPrefersCommonStages) {
  const DialogDatabase& dialogs = DialogDatabase::Data();
  EXPECT_THAT(dialogs.GetDialogStage(1)->Parameters, IsEmpty());
  // An empty parameter gives one empty string for the common stage 2 but nothing for stage 3,
  // which belongs to a girl.
  EXPECT_THAT(dialogs.GetDialogStage(2)->Parameters, ElementsAre(""));
  EXPECT_THAT(dialogs.GetDialogStage(3)->Parameters, IsEmpty());
  EXPECT_THAT(dialogs.GetDialogStage(4)->Parameters, ElementsAre("a", "", "b", ""));
  EXPECT_THAT(dialogs.GetDialogStage(3)->Childrens, IsEmpty());
  EXPECT_THAT(dialogs.GetDialogStage(4)->Childrens, ElementsAre(2));
  // Stages 1 and 2 share this old id; 2 has no girl and wins.
  EXPECT_EQ(dialogs.GetDialogStage("start")->Id, 2);
  EXPECT_FALSE(dialogs.GetDialogStage(5));
  EXPECT_FALSE(dialogs.GetDialogStage(""));
  EXPECT_FALSE(dialogs.GetDialogStage(std::nullopt));
}

TEST_F(ContentParser, GroupsReplicasByTwoHundred) {
  DialogDatabase dialogs;
  const auto groupSizes = [&](int count) {
    IdMap<SRIStaticDataReplica> replicas;
    for (int id = 0; id < count; ++id) replicas[id].id = id;
    dialogs.ParseReplicas(replicas);
    return Each(dialogs.ReplicGroups, [](const auto& group) { return group.Replics.size(); });
  };
  // No replicas still give one empty group, and exactly 200 open no second one. Each parse
  // replaces the groups of the one before.
  EXPECT_THAT(groupSizes(0), ElementsAre(0));
  EXPECT_THAT(groupSizes(200), ElementsAre(200));
  EXPECT_THAT(groupSizes(450), ElementsAre(200, 200, 50));
  EXPECT_TRUE(dialogs.GetReplic(449));
}

}  // namespace
}  // namespace velmora
