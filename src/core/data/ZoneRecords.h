#pragma once

#include <optional>
#include <string>

#include "core/data/Records.h"
#include "wire/Enums.h"

namespace velmora {

struct ZoneReward {
  int ItemId = 0;
  int Count = 0;
};

struct ZoneOpenCondition {
  ZoneOpenConditionType Type{};
  int Count = 0;
  std::string Parameter;  ///< The girl's or the item's id in decimal.
  std::string LocalizationKey;
};

/// A zone of the map. Its running state is a `ZoneData`.
struct ZoneStaticData {
  ZoneType Id{};
  std::string TitleKey;
  std::string DescriptionKey;
  std::string BackgroundResId;
  int TimeToProfit = 0;  ///< Seconds between two revenues.
  int Revenue = 0;
  std::vector<ZoneReward> ZoneRewards;
  std::vector<ZoneOpenCondition> OpenConditions;
  std::vector<DayTimeType> OpenDayTime;
  bool IsAvaliable = false;  ///< Unlocked.
  std::optional<int> UnlockedGirl;
  /// An empty list names nobody; without one, `UnlockedGirl` speaks for the zone.
  std::optional<std::vector<int>> UnlockedGirls;
  bool IsAvailableSoon = false;
};

/// The zones' localized titles as "(Beach, Park)"; empty when there are none.
std::string GetStringForTooltip(const Records<ZoneStaticData>& zones);

}  // namespace velmora
