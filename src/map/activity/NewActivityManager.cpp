/*
 * Keeps one counter for each single flag, while callers speak in masks that may join several
 * flags. Every change raises OnActivityChanged after the counters are updated, so a listener that
 * asks for a sum gets the new one.
 */
#include "map/activity/NewActivityManager.h"

namespace velmora {
namespace {

// SetActivityItem walks this list, so a flag that is absent from it is never counted.
constexpr ActivityType FLAGS[] = {ActivityType::NewMessage,    ActivityType::NewPhoto,
                                  ActivityType::NewShopItems,  ActivityType::NewGirl,
                                  ActivityType::NewQuest,      ActivityType::NewDailyQuest,
                                  ActivityType::NewEventQuest, ActivityType::NewNormalQuest};

// All bits of the flag must be in the mask; a partial overlap does not match.
bool Has(ActivityType mask, ActivityType flag) { return (mask & flag) == flag; }

}  // namespace

NewActivityManager& NewActivityManager::ClearActivityItem(ActivityType mask) {
  std::erase_if(newActivities, [&](const auto& counter) { return Has(mask, counter.first); });
  OnActivityChanged.Raise();
  return *this;
}

NewActivityManager& NewActivityManager::SetActivityItem(ActivityType mask, int count) {
  for (const ActivityType flag : FLAGS) {
    if (Has(mask, flag)) newActivities[flag] += count;
  }
  OnActivityChanged.Raise();
  return *this;
}

int NewActivityManager::GetActivityCount(ActivityType mask) const {
  int sum = 0;
  for (const auto& [flag, count] : newActivities) {
    if (Has(mask, flag)) sum += count;
  }
  return sum;
}

}  // namespace velmora
