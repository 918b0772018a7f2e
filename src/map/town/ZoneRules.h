// When a zone is open, what it takes to unlock it, and who comes with it.
#pragma once

#include "core/data/GirlRecords.h"
#include "core/data/ZoneData.h"

namespace velmora {

bool IsOpenAt(const ZoneStaticData& zone, DayTimeType time);

/// The ids of the girls whom the map shows on a locked zone, in the zone's order. A list, even an empty one,
/// speaks for itself; only a zone without one falls back on its single girl.
std::vector<int> UnlockGirlIds(const ZoneStaticData& zone);
/// The girls whom the unlocking is announced with and welcomes, in the cast's order. Here an empty list is no
/// list, and the zone's single girl comes instead.
Records<GirlStaticData> GirlsToUnlock(const ZoneStaticData& zone);
/// Those of them whom the unlocking has really brought: the Mall only advertises the girl of its gacha.
Records<GirlStaticData> GirlsWonWith(const ZoneStaticData& zone);

enum class ConditionState {
  Met,
  NotMet,
  /// Its girl, its item or its type does not exist.
  Unknown,
  /// Its parameter is not a number.
  Malformed
};

ConditionState JudgeCondition(const ZoneOpenCondition& condition);
bool IsMetOrUnknown(const ZoneOpenCondition& condition);

/// Whether the map calls the player to this locked zone. Unknown conditions count as met.
bool IsReadyToUnlock(const ZoneData& zone);
/// Whether a popup lets the player unlock it. Unknown conditions fail, and a malformed one is logged too.
bool AreAllConditionsMet(const ZoneData& zone);

}  // namespace velmora
