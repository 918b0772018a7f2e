/*
 * Works through the profile's table of pending rewards. `Refresh` starts a run, and
 * `ResolveRewards` takes rewards out one by one until a popup is open, a claim is awaited or the
 * table is empty. Closing a popup calls the claim chosen for its reward, and that claim carries
 * the run on, at once or after the reply. `popup` and `isAwaitingClaim` together keep two runs
 * from overlapping.
 */
#include "events/rewards/RewardDispatch.h"

#include "core/data/StaticData.h"
#include "events/hub/UIMainMenuController.h"
#include "events/hub/UIMainMenuWindow.h"
#include "map/town/UIMapWindow.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

constexpr int CHEST_WEIGHT = 4;
constexpr int GIRL_WEIGHT = 8;

constexpr RewardReason LEAGUE_CHESTS[] = {RewardReason::PuzzleEventGoldChest,
                                          RewardReason::PuzzleEventSilverChest,
                                          RewardReason::PuzzleEventBronzeChest};

/// The league's chests go first, the best of them ahead; the other reasons follow in the order of arrival.
RewardReason NextReason(const ProfileRewardsData& pending) {
  for (const RewardReason chest : LEAGUE_CHESTS) {
    if (pending.rewards.contains(chest)) return chest;
  }
  return pending.rewards.begin()->first;
}

/// Removes the next reward from the table. Null when there is none.
std::shared_ptr<ProfileRewardData> TakeNext(ProfileRewardsData& pending) {
  if (pending.rewards.empty()) return nullptr;
  const RewardReason reason = NextReason(pending);
  Records<ProfileRewardData>& list = pending.rewards.at(reason);
  std::shared_ptr<ProfileRewardData> reward = list.front();
  list.erase(list.begin());
  // A reason stays in the table only while it has rewards, which `front()` above relies on. `list`
  // dangles after this erase, so the reward was copied out first.
  if (list.empty()) pending.rewards.erase(reason);
  return reward;
}

}  // namespace

void RewardDispatch::Refresh() {
  if (IsProcessingRewards()) return;
  // A popup that was swept away has claimed nothing, so its reward may come again.
  if (const std::optional<int> dropped = std::exchange(unansweredId, {})) shownIds.erase(*dropped);
  // While that popup is current nothing is taken from the table; a later refresh has to start the
  // run.
  if (!Popups().IsCurrentPopup(UIpopupType::GatchaPopup)) ResolveRewards();
}

void RewardDispatch::ResolveRewards() {
  // The player may have left for a date while a claim was on its way.
  while (IsLive() && !IsProcessingRewards()) {
    const Reward reward = TakeNext(StaticData::Data().Profile.RewardsData);
    if (!reward) return;
    // The reward has already left the table, so skipping a known id still brings the loop closer
    // to its end.
    if (!shownIds.insert(reward->id).second) continue;

    switch (reward->reason) {
      case RewardReason::PuzzleEventGoldChest:
      case RewardReason::PuzzleEventSilverChest:
      case RewardReason::PuzzleEventBronzeChest:
        Show(reward, UIpopupType::PuzzleEventRewardPopup, CHEST_WEIGHT, &RewardDispatch::ClaimLeagueChest);
        break;
      case RewardReason::DungeonEventWinGameBronze:
      case RewardReason::DungeonEventWinGameSilver:
      case RewardReason::DungeonEventWinGameGold:
      case RewardReason::DungeonEventWinGameEpic:
        Show(reward, UIpopupType::PuzzleEventRewardPopup, CHEST_WEIGHT, &RewardDispatch::ClaimDungeonChest);
        break;
      case RewardReason::PuzzleEventNewGirl:
      case RewardReason::DungeonEventWinGameGirl:
        Show(reward, UIpopupType::PuzzleEventNewGirlPopup, GIRL_WEIGHT, &RewardDispatch::ClaimGirl);
        break;
      // This reason has no popup: it is claimed at once and the loop goes on to the next reward.
      case RewardReason::DungeonEventWinEvent: Server().TakeReward(reward->id); break;
    }
  }
}

// Confirming and cancelling share one callback, so either way of closing claims the reward. The
// popup and its id are cleared before the claim, because the claim may call `ResolveRewards`,
// which does nothing while `popup` is set.
void RewardDispatch::Show(const Reward& reward, UIpopupType type, int weight,
                          void (RewardDispatch::*claim)(int)) {
  const PopupCallback onClosed(this, [this, claim, id = reward->id] {
    popup = nullptr;
    unansweredId.reset();
    (this->*claim)(id);
  });
  popup = Popups().ShowPopup(type, reward, weight, onClosed, onClosed);
  if (popup) unansweredId = reward->id;
}

void RewardDispatch::ClaimLeagueChest(int id) {
  isAwaitingClaim = true;
  const Callback<> goOn(this, [this] {
    isAwaitingClaim = false;
    ResolveRewards();
  });
  // A failure only lifts the block; it does not go on to the next reward.
  Server().TakeReward(id, goOn).OnFailure(this, [this] { isAwaitingClaim = false; });
}

void RewardDispatch::ClaimDungeonChest(int id) {
  Server().TakeReward(id);
  ResolveRewards();
}

// The next reward does not wait for this reply; the map is brought up to date whenever it comes.
void RewardDispatch::ClaimGirl(int id) {
  Server().TakeReward(id, {this, &RewardDispatch::WelcomeGirl});
  ResolveRewards();
}

void RewardDispatch::WelcomeGirl() {
  MapGameplayManager::Instance().PrepareZones();
  MapGameplayManager::Instance().PrepareGirls();
  // The zones and girls are prepared even when the window is gone; only the redraw needs it.
  if (const Ref<UIMainMenuWindow> window = controller->Window()) window->GetUIMap().Refresh();
}

}  // namespace velmora
