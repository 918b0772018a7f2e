/*
 * Rebuilds a row of rewards in the order given, with berries last when they apply, and returns the
 * elements so that a caller can animate them or see that the row is empty.
 */
#include "match3/popups/MatchRewards.h"

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/widgets/RewardElement.h"

namespace velmora {

std::vector<Ref<RewardElement>> ShowMatchRewards(Node& row, const TemplatePtr& rewardTemplate,
                                                 const std::vector<ZoneReward>& rewards,
                                                 WithBerries berries) {
  // Elements returned by an earlier call for this row are gone after this, so callers must replace
  // the list they kept.
  row.DestroyChildren();
  std::vector<Ref<RewardElement>> elements;
  const auto add = [&] { return elements.emplace_back(Instantiate<RewardElement>(rewardTemplate, row)); };

  for (const ZoneReward& reward : rewards) add()->Init(reward);
  const int collected = CurrentMatch().Berries();
  // Berries need all three: the caller's wish, at least one collected and a running puzzle event.
  if (berries == WithBerries::Yes && collected > 0 &&
      StaticData::Data().Profile.PuzzleEventData.IsRunning()) {
    add()->Init("berry_icon", collected, "berry_item_title");
  }
  return elements;
}

}  // namespace velmora
