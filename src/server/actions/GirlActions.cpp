// The actions of girls, items, the gallery and quests.

#include "core/data/StaticConsts.h"
#include "engine/base/EnumName.h"
#include "server/actions/GameAction.h"

namespace velmora {
namespace {

// Reports nothing when the item is unknown. With 5 required and a count of 3 read here, a forced
// opening reports 3 items and 2 times COLLECTABLE_ITEM_COST in hard currency; an unforced one
// reports 5 items and no currency.
void ReportSuperDateCost(const ItemToUnlock& required, bool isForce) {
  const auto item = FindById(StaticData::Data().Items, required.ItemsId);
  if (!item) return;
  const int owned = item->Count;
  ReportToQuests(QuestGoalType::SpendItems, isForce ? owned : required.Count, item->Id);
  if (isForce) {
    ReportToQuests(QuestGoalType::SpendHardCurrency,
                   (required.Count - owned) * StaticConsts::COLLECTABLE_ITEM_COST);
  }
}

// Lists every reward of the quest and also copies the soft and hard currency amounts into fields
// of their own. A soft currency reward of 100, for instance, is in the list and sets g_soft to
// 100.
AnalyticTakeQuestRewardData QuestRewardRecord(const QuestInfo& quest) {
  AnalyticTakeQuestRewardData record{
      .quest_id = quest.Id, .n_group = static_cast<int>(quest.Group), .b_is_daily = quest.IsDaily};
  for (const QuestRewardInfo& reward : quest.Rewards) {
    record.rewards.push_back({EnumName(reward.Type), reward.Count, reward.Parameters, reward.IntParameter});
    if (reward.Type == QuestRewardType::SoftCurrency) record.g_soft = reward.Count;
    if (reward.Type == QuestRewardType::HardCurrency) record.g_crystals = reward.Count;
  }
  return record;
}

}  // namespace

// A refill paid for by watching an ad is no charge. The difference is taken from the reply's first
// item directly, not through GetProfileDiff.
PendingAction NewServerManager::RefillGirlEnergy(int girlId, bool isAds, Callback<> callback) {
  return Perform<ServerRefillGirlEnergyResponse>(
      {.request = RequestWith(ServerRefillGirlEnergyRequestData{girlId, isAds}),
       .charges = !isAds,
       .log = Format("Refill girl {0} energy. Using ads is {1}", girlId, isAds),
       .diff = Diff::OfFirstItem,
       .callback = callback});
}

PendingAction NewServerManager::OpenGirlSuperGame(int girlId, std::shared_ptr<ItemToUnlock> itemToUnlock,
                                                  bool isForce, Callback<> callback) {
  // Copied at the call, so later changes to the shared item reach neither the request nor the
  // quest report. A null item gives a default one, which lets the log line be built before the
  // payload refuses it.
  const ItemToUnlock required = itemToUnlock ? *itemToUnlock : ItemToUnlock();
  const auto payload = [=] {
    // Thrown while the request is written, so a missing item ends in the ordinary failure path
    // with nothing sent.
    if (!itemToUnlock) throw std::invalid_argument("A super date needs an item to be opened with");
    return ServerOpenGirlSuperGameRequestData{girlId, required.ItemsId, isForce};
  };
  return Perform({.request = RequestMadeBy(payload),
                  .charges = true,
                  .log = Format("Open girl {0} super game {1} item with id {2}. Force = {3}", girlId,
                                required.Count, required.ItemsId, isForce),
                  .effects = {this, [=] { ReportSuperDateCost(required, isForce); }},
                  .callback = callback});
}

PendingAction NewServerManager::SaveOutfit(int girlId, int outfitId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerSaveOutfitRequestData{girlId, outfitId}),
                  .log = Format("Save outfit {0} for girl {1}", outfitId, girlId),
                  .callback = callback});
}

// The analytics event waits for the server's acceptance, so a refused unlock is not recorded; it
// goes out before the callback.
PendingAction NewServerManager::UnlockGirl(int girlId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUnlockGirlRequestData{girlId}),
                  .log = Format("Unlock girl {0}", girlId),
                  .effects = {this, [=, this] { SendEvent(AnalyticUnlockGirldData{.girl_id = girlId}); }},
                  .callback = callback});
}

PendingAction NewServerManager::SetFavoritePhoto(int photoId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerSetPhavoritePhotoRequestData{photoId}),
                  .log = Format("Set favorite photo with id {0}", photoId),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

// The lock is set after the request has been queued, so a request that cannot be written leaves
// the UI free. It is lifted on failure, and on success before any notice or callback runs.
PendingAction NewServerManager::UpdateGallerySize(int size, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUpdateGallerySizeRequestData{size}),
                  .charges = true,
                  .locksUi = true,
                  .log = Format("Upgrade gallery size by {0}", size),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

// The reply's profile is not applied, so a cost or level that the caller has already shown stays
// as shown. If the action fails, Perform calls CatchUpAfterFailure to deal with such changes.
PendingAction NewServerManager::UpgradeUserSkill(int skillId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUpgradeUserSkillRequestData{skillId}),
                  .charges = true,
                  .log = Format("Upgrade user skill with id {0}", skillId),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

PendingAction NewServerManager::UpgradeGirlSkill(int girlId, int gemId, bool isForce, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUpgradeGirlSkillRequestData{girlId, gemId, isForce}),
                  .charges = true,
                  .log = Format("Uprade girl {0} skill for gem {1}", girlId, gemId),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

// The gift is always sent as owned; callers have no say in that field.
PendingAction NewServerManager::UnlockGirlGift(int girlId, int giftId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUnlockGirlGiftRequestData{
                      .girl_id = girlId, .gift_id = giftId, .is_owned = true}),
                  .charges = true,
                  .log = Format("Unlock girl {0} gift {1}", girlId, giftId),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

PendingAction NewServerManager::TakeAffectionReward(int affectionId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerTakeAffectionRewardRequestData{affectionId}),
                  .log = Format("Take affection {0} reward", affectionId),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

// While a hold is in place, UpdateQuestGoal puts its reports into the list made here instead of
// sending them. The previous list is kept in outer, so holds can nest. The notices below share
// ownership of the list, so it outlives the hold when the reply comes later.
NewServerManager::QuestGoalsHold::QuestGoalsHold(NewServerManager& server, const PendingAction& action)
    : server(server), outer(std::exchange(server.heldQuestGoals, std::make_shared<HeldQuestGoals>())) {
  // Sent ahead of the action's difference, so that its quests are not taken for the newer ones.
  action.OnSuccess({&server, [&server, goals = server.heldQuestGoals] {
                      // Set before the loop, because UpdateQuestGoal would otherwise put the
                      // reports back into this list if the hold is still in place.
                      goals->isSent = true;
                      for (const HeldQuestGoal& held : std::exchange(goals->waiting, {})) {
                        const PendingAction sent =
                            server.UpdateQuestGoal(held.goalId, held.gain, held.callback);
                        // The caller already has held.pending, so the outcome of the real request
                        // is passed on to it. Success has to come before the end, as End is
                        // ignored while the outcome is open; Perform keeps that order.
                        sent.OnSuccess({&server, [pending = held.pending] { pending.Succeed(); }});
                        sent.OnFailure({&server, [pending = held.pending](bool isOutcomeUnknown) {
                                          pending.Fail(isOutcomeUnknown);
                                        }});
                        sent.OnEnded({&server, [pending = held.pending] { pending.End(); }});
                      }
                    }});
  // Dropped with the action: the server has not counted them.
  action.OnFailure({&server, [goals = server.heldQuestGoals](bool) {
                      // Reports made under this hold from now on fail at once in UpdateQuestGoal.
                      // Those waiting fail with a known outcome, since they were never sent.
                      goals->isDropped = true;
                      for (const HeldQuestGoal& held : std::exchange(goals->waiting, {})) held.pending.Fail();
                    }});
  // Once the reply has been applied, so that what its own difference and effects report is sent as well.
  if (server.actionsHoldingQuestGoals++ == 0) server.questGoalsSettled = {};
  // The count goes up before this notice is added, because an action that is already over runs it
  // at once. With two overlapping actions the count goes 1, 2, 1, 0: the first starts a new
  // questGoalsSettled, and only the last to end makes it succeed.
  action.OnEnded({&server, [&server] {
                    if (--server.actionsHoldingQuestGoals == 0) server.questGoalsSettled.Succeed();
                  }});
}

// Puts the enclosing hold's list back, so nested holds have to go in the reverse order of their
// making.
NewServerManager::QuestGoalsHold::~QuestGoalsHold() { server.heldQuestGoals = outer; }

PendingAction NewServerManager::UpdateQuestGoal(int goalId, int goalProgress, Callback<> callback) {
  // A report under a hold has three ways to go: it waits while the action is open, fails at once
  // if the action was dropped, and is sent directly once the action has been accepted.
  if (heldQuestGoals && !heldQuestGoals->isSent) {
    const PendingAction pending;
    if (heldQuestGoals->isDropped) {
      pending.Fail();
    } else {
      // The list and the caller get copies of one action with a shared state, so settling the held
      // copy later reaches the notices that the caller adds to the returned one.
      heldQuestGoals->waiting.push_back({goalId, goalProgress, std::move(callback), pending});
    }
    return pending;
  }
  return Perform({.request = RequestWith(ServerUpdateQuestGoalRequestData{goalId, goalProgress}),
                  .log = Format("Update quest goal {0} with progress {1}", goalId, goalProgress),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

PendingAction NewServerManager::TakeQuestReward(int questId, bool isForce,
                                                Callback<std::optional<int>> callback) {
  const auto effects = [=, this](const ServerTakeQuestRewardResponse& reply) {
    const Records<QuestInfo>& quests = StaticData::Data().Quests;
    if (const auto quest = FindById(quests, questId)) SendEvent(QuestRewardRecord(*quest));

    const std::optional<int> nextId = ResponseOf(reply).new_quest_id;
    if (const auto next = FindById(quests, nextId)) {
      // The reply's difference is ignored, so the next quest is marked as running here. If the
      // reply names a quest that has no record, this is skipped, and the callback still gets the
      // id.
      next->CompleteState = QuestCompleteState::InProgress;
      SendEvent(AnalyticNewQuestData{
          .quest_id = next->Id, .n_group = static_cast<int>(next->Group), .b_is_daily = next->IsDaily});
    }
    // A profile sent only now cannot overtake the claim.
    if (isForce) FetchCharge();
    // Called from the effects because it needs the id from the reply. It comes last, so the caller
    // finds the next quest already in progress.
    callback(nextId);
  };
  return Perform<ServerTakeQuestRewardResponse>(
      {.request = RequestWith(ServerTakeQuestRewardRequestData{questId, isForce}),
       .charges = isForce,
       .check = ReplyCheck::Strict,
       .log = Format("Take reward for quest {0}", questId),
       .diff = Diff::Ignored,
       .effects = {this, effects}});
}

}  // namespace velmora
