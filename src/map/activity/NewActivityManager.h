#pragma once

#include <map>

#include "core/Areas.h"
#include "engine/base/Event.h"
#include "engine/scene/Singleton.h"

namespace velmora {

/// Counts the news behind the red badges, one counter for each `ActivityType`. Nothing is stored: the
/// counters start at zero with every connection. They have no bounds, and may go below zero.
class NewActivityManager : public Singleton<NewActivityManager> {
 public:
  void Init() { newActivities.clear(); }

  /// Zeroes every counter of the mask.
  NewActivityManager& ClearActivityItem(ActivityType mask);
  /// Adds `count` to every counter of the mask.
  NewActivityManager& SetActivityItem(ActivityType mask, int count);
  /// The sum of the mask's counters.
  int GetActivityCount(ActivityType mask) const;

  /// Raised once by every clear and every addition, even one that changes nothing.
  Event<> OnActivityChanged;

 private:
  /// By single flag. One that is absent is zero.
  std::map<ActivityType, int> newActivities;
};

}  // namespace velmora
