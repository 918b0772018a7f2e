/*
 * Moves quest goals forward on the client and keeps the badge counts of completed quests in step.
 * Gains come from reports of what the player just did or, for normal quests, from totals in the
 * saved state. Both end in one step that changes the record first, then sends the gain to the
 * server or holds it back during a claim. Reported gains also raise an event, and after `Init` the
 * badge recount listens to it.
 */
#include "map/quests/QuestManager.h"

#include <algorithm>

#include "core/data/StaticDataExtensions.h"
#include "core/log/MainLogger.h"
#include "core/resources/ResourceManager.h"
#include "map/activity/NewActivityManager.h"
#include "map/quests/QuestRules.h"
#include "server/NewServerManager.h"

namespace velmora {

void QuestManager::Init() {
  if (isInited) return;
  CheckCompletedQuests();
  OnQuestsChanged.Replace(this, &QuestManager::CheckCompletedQuests);
  for (const auto& quest : StaticData::Data().Quests) {
    if (quest->CompleteState == QuestCompleteState::InProgress) ActualizeGoals(quest);
  }
  isInited = true;
}

void QuestManager::UpdateQuestProgress(QuestGoalType type, int amount, std::optional<int> key) {
  for (const auto& quest : StaticData::Data().Quests) {
    if (quest->CompleteState != QuestCompleteState::InProgress) continue;
    for (const auto& goal : quest->Goals) {
      if (goal->Type != type || !CheckQuestGoal(*goal, key)) continue;
      Advance(*quest, *goal, amount);
      OnQuestsChanged.Raise();
    }
  }
}

bool QuestManager::CheckQuestGoal(const QuestGoalInfo& goal, std::optional<int> key) {
  // The filter is compared as text, so key 7 matches "7" but not "07".
  return !key || goal.Parameters.empty() || goal.Parameters == std::to_string(*key);
}

// `AchievedSoFar` throws when a zone is missing. The handler covers the whole body, so one such
// quest is logged and `Init` goes on to the next; goals credited before the throw keep their gain.
void QuestManager::ActualizeGoals(const std::shared_ptr<QuestInfo>& quest) try {
  if (!quest || quest->Type != QuestType::Normal) return;
  for (const auto& goal : quest->Goals) {
    const std::optional<int> achieved = AchievedSoFar(StaticData::Data(), goal->Type);
    if (!achieved || *achieved < 0) continue;
    const int target = std::min(goal->GoalValue, *achieved);
    // With a goal value of 10 and progress 3, an achieved 7 adds 4 and an achieved 25 adds 7.
    // Progress is never lowered here.
    if (goal->CurrentProgress < target) Advance(*quest, *goal, target - goal->CurrentProgress);
  }
} catch (const std::exception& error) {
  MainLogger::LogFormat(LogErrorType::CriticalError, "Can't actualize quests progress because: {0}",
                        error.what());
}

void QuestManager::Advance(QuestInfo& quest, QuestGoalInfo& goal, int amount) {
  StaticDataExtensions::UpdateQuestGoal(StaticData::Data(), quest, goal, amount);
  if (heldGains) {
    heldGains->emplace_back(goal.Id, amount);
  } else {
    Server().UpdateQuestGoal(goal.Id, amount);
  }
}

void QuestManager::CheckCompletedQuests() {
  const Records<QuestInfo>& quests = StaticData::Data().Quests;
  if (quests.empty()) return;

  const auto recount = [&](ActivityType badge, std::optional<QuestType> type) {
    const auto count = std::ranges::count_if(quests, [&](const auto& quest) {
      return quest->CompleteState == QuestCompleteState::Complete && (!type || quest->Type == type);
    });
    NewActivityManager::Instance().ClearActivityItem(badge).SetActivityItem(badge, static_cast<int>(count));
  };
  // No type means every type: two completed daily quests and one event quest give 3 here, then 2,
  // 1 and 0 below.
  recount(ActivityType::NewQuest, std::nullopt);
  recount(ActivityType::NewDailyQuest, QuestType::Daily);
  recount(ActivityType::NewEventQuest, QuestType::Event);
  recount(ActivityType::NewNormalQuest, QuestType::Normal);
}

SpritePtr QuestManager::GetQuestIcon(QuestGroup group) { return SpriteById(QuestIconId(group)); }

}  // namespace velmora
