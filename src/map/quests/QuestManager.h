#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/data/QuestRecords.h"
#include "engine/base/Event.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Singleton.h"

namespace velmora {

struct PhotoStaticData;

/// The one quest engine. Every area reports what the player has done; it advances the quests' records ahead
/// of the server, tells the server of each gain, and pays out what is claimed. It stores nothing of its own.
class QuestManager : public Singleton<QuestManager> {
 public:
  /// Once a run, when loading is complete.
  void Init();

  /// Adds `amount` to the goals of that type in every quest that is in progress. The key is the id of the
  /// girl, item, skill or zone concerned.
  void UpdateQuestProgress(QuestGoalType type, int amount, std::optional<int> key = {});
  /// A goal without a filter takes every key, and a report without a key counts for every goal.
  static bool CheckQuestGoal(const QuestGoalInfo& goal, std::optional<int> key);
  /// Credits a normal quest with what the player had achieved before it was handed out. Takes null.
  void ActualizeGoals(const std::shared_ptr<QuestInfo>& quest);
  /// Recounts the quest badges.
  void CheckCompletedQuests();

  /// Claims a quest. `isForce` claims an unfinished event quest, for which the server takes crystals.
  void TakeQuestReward(int questId, bool isForce);

  /// Null when the picture is missing.
  static SpritePtr GetQuestIcon(QuestGroup group);

  /// Raised for each goal that has gained, and for each claim.
  Event<> OnQuestsChanged;
  /// Raised with the quest that the server has handed out after a claim.
  Event<std::optional<int>> OnNewQuestTaken;

 private:
  void Advance(QuestInfo& quest, QuestGoalInfo& goal, int amount);

  // The steps of a claim (QuestClaim.cpp).
  void SendNextClaim();
  void PayOut(const QuestInfo& quest);
  void ApplyRewards(const QuestInfo& quest);
  void CheckQuestRewards(const QuestInfo& quest);
  void AnimateRewards(const QuestInfo& quest);
  void GetPhotoReward(const std::shared_ptr<PhotoStaticData>& photo);

  bool isInited = false;
  /// While a claim is paid out ahead of the server, the gains that it brings other goals wait here: the
  /// server counts them only once it has taken the claim.
  std::shared_ptr<std::vector<std::pair<int, int>>> heldGains;
  /// Claims whose replies have not come, and those that wait for them.
  int claimsUnderWay = 0;
  std::deque<std::function<void()>> waitingClaims;
};

/// Short for `QuestManager::Instance()`.
inline QuestManager& Quests() { return QuestManager::Instance(); }

}  // namespace velmora
