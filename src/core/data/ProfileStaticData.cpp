/*
 * Files granted rewards by reason, and derives the current time and timed event from stored
 * profile fields.
 */
#include "core/data/ProfileStaticData.h"

#include "core/data/StaticData.h"
#include "core/util/TimeUtil.h"
#include "wire/ProfileRecords.h"

namespace velmora {

void ProfileRewardsData::Add(int id, const SRIProfileReward& reward) {
  ProfileRewardData pending{.id = id, .reason = reward.reason};
  for (const SRIRewardItem& item : reward.items) {
    pending.rewardItems.push_back(
        {.parameter = item.parameter, .count = item.count, .rewardType = item.reward_type});
  }
  // Indexing creates the reason's list on first use, so Count grows only with a new reason.
  rewards[reward.reason].push_back(Share(std::move(pending)));
}

DateTime ProfileStaticData::UtcNow() const {
  constexpr std::chrono::seconds TOLERATED_DEVIATION(60);
  const std::chrono::seconds deviation(ServerTimeDeviationSeconds.value_or(0));
  const DateTime deviceTime = DateDimeUtil::UtcNow();
  // A deviation of 61 is added whole; 60, a negative one or none leaves the device's time.
  return deviation > TOLERATED_DEVIATION ? deviceTime + deviation : deviceTime;
}

std::shared_ptr<EventInfo> ProfileStaticData::CurrentEvent() const {
  return FindById(StaticData::Data().Events, CurrentEventId);
}

}  // namespace velmora
