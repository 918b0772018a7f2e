#pragma once

#include <string>

#include "core/data/Records.h"
#include "wire/Enums.h"

namespace velmora {

struct QuestGoalInfo {
  int Id = 0;
  QuestGoalType Type{};
  std::string Parameters;  ///< A key that narrows the goal, or empty.
  int CurrentProgress = 0;
  int GoalValue = 0;
  float SkipCost = 0;

  /// For log lines.
  std::string ToString() const;
};

struct QuestRewardInfo {
  QuestRewardType Type{};
  int Count = 0;
  std::string Parameters;
  int IntParameter = 0;  ///< The id of the item, girl or photo.
};

struct QuestInfo {
  std::string TitleKey;
  int Id = 0;
  QuestType Type{};
  QuestCompleteState CompleteState{};
  int Priority = 0;
  int NextQuestId = 0;
  QuestGroup Group{};
  std::vector<QuestRewardInfo> Rewards;
  Records<QuestGoalInfo> Goals;
  bool IsDaily = false;
  bool IsMain = false;

  /// For log lines; it goes on with the quests that follow.
  std::string ToString() const;
};

}  // namespace velmora
