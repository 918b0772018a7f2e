/*
 * Applies the changes that the game makes to its data locally and checks the resulting states,
 * along with whether the screens are told. Each test works on the records parsed from the
 * fixture's CONTENT, and changes counts the notifications.
 */
#include "core/DataFixture.h"
#include "core/data/StaticDataExtensions.h"

namespace velmora {
namespace {

using namespace StaticDataExtensions;

using LocalChanges = DataFixture;

TEST_F(LocalChanges, AnAffectionPaysOnlyOnce) {
  AffectionInfo& affection = *Girl().Affections[0];
  ChangeAffection(data, 4, AffectionType::Gifts, 1);
  EXPECT_NE(affection.CompleteState, AffectionCompleteState::Complete);
  ChangeAffection(data, 4, AffectionType::Gifts, 1);
  EXPECT_EQ(affection.CompleteState, AffectionCompleteState::Complete);

  TakeAffection(data, affection);
  // Progress goes on to 3, past the maximum of 2, yet the state must not return to Complete, or
  // the reward could be taken twice.
  ChangeAffection(data, 4, AffectionType::Gifts, 1);
  EXPECT_EQ(affection.CompleteState, AffectionCompleteState::RewardTaken);
  EXPECT_EQ(affection.CurrentProgress, 3);
}

TEST_F(LocalChanges, AQuestCompletesWithItsLastGoal) {
  QuestInfo& quest = *data.Quests[0];
  // The goal asks for 2 and keeps the full 5. The quest stays open because its second goal is
  // still at 0.
  UpdateQuestGoal(data, quest, *quest.Goals[0], 5);
  EXPECT_EQ(quest.CompleteState, QuestCompleteState::None);
  UpdateQuestGoal(data, quest, *quest.Goals[1], 1);
  EXPECT_EQ(quest.CompleteState, QuestCompleteState::Complete);
  EXPECT_EQ(quest.Goals[0]->CurrentProgress, 5);
}

TEST_F(LocalChanges, ASkillStopsAtItsLastLevel) {
  // The skill has levels 0 and 1, so the later upgrades have nowhere to go.
  for (int upgrade = 0; upgrade < 3; ++upgrade) UpgradeSkill(data, 1);
  EXPECT_EQ(data.GetUserSkill(UserSkillType::Passion)->CurrentUpgradeLevel()->Level, 1);
}

TEST_F(LocalChanges, OnlySomeChangesRefreshTheScreens) {
  SetFavoritePhoto(data, 1, true);
  UpdateQuestGoal(data, *data.Quests[0], *data.Quests[0]->Goals[0], 1);
  ChangeAffection(data, 404, AffectionType::Gifts, 1);
  RemoveQuest(data, {.Id = 404});
  EXPECT_EQ(changes, 0);

  // These four notify even when there is nothing to change, as with the unknown item and the null
  // gift.
  ChangeItemCount(data, 404, 1);
  UnlockGirlGift(data, nullptr);
  UpgradeGirlSkill(data, 4, GemType::Heart, false);
  RemoveQuest(data, {.Id = 2});
  EXPECT_EQ(changes, 4);
  // A removed quest stays in the list and is merely marked as done.
  EXPECT_EQ(data.Quests[1]->CompleteState, QuestCompleteState::CompleteAndTakeReward);
}

TEST_F(LocalChanges, ASharedOutfitItemNamesTheFirstGirl) {
  // Girls 4 and 3 both have an outfit with item 7; girl 4 comes first in the content.
  const auto [girl, outfit] = GetGirlAndOutfitInfoByItemId(data, 7);
  EXPECT_EQ(std::pair(girl->Id, outfit->Id), std::pair(4, 30));
  EXPECT_FALSE(GetGirlAndOutfitInfoByItemId(data, 9).Girl);
}

TEST_F(LocalChanges, AQuestChainThatLoopsStillHasAText) {
  // The quest now follows itself. Its text has to end after "next quest ", where following the
  // link would go on without end.
  data.Quests[0]->NextQuestId = 1;
  EXPECT_THAT(data.Quests[0]->ToString(),
              testing::EndsWith("group 13\ngoals Quest goal 1:\ntype None\nparams  Quest goal 2:\ntype None\n"
                                "params \nnext quest "));
}

}  // namespace
}  // namespace velmora
