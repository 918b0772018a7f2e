#pragma once

#include <set>

#include "core/data/ProfileStaticData.h"
#include "events/hub/HubFeature.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

/// Hands out the rewards that wait in the profile, one popup at a time, and claims each when its popup
/// closes.
///
/// It never stays busy: a popup that is swept away and a claim that fails both end the run, and the next
/// refresh starts another.
class RewardDispatch : public HubFeature {
 private:
  using Reward = std::shared_ptr<ProfileRewardData>;

  void Refresh() override;
  bool IsProcessingRewards() const { return popup || isAwaitingClaim; }
  void ResolveRewards();
  void Show(const Reward& reward, UIpopupType type, int weight, void (RewardDispatch::*claim)(int));

  /// The next reward waits for the reply.
  void ClaimLeagueChest(int id);
  void ClaimDungeonChest(int id);
  void ClaimGirl(int id);
  void WelcomeGirl();

  /// Every profile lists a reward anew until the server has its claim, so these are passed over.
  std::set<int> shownIds;
  Ref<UIBasePopup> popup;
  /// The reward of that popup, until the player has closed it.
  std::optional<int> unansweredId;
  bool isAwaitingClaim = false;
};

}  // namespace velmora
