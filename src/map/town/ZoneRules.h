// When a zone is open, what it takes to unlock it, and who comes with it.
#pragma once

#include "core/data/GirlRecords.h"
#include "core/data/ZoneData.h"

namespace velmora {

bool IsOpenAt(const ZoneStaticData& zone, DayTimeType time);

/// The girls that come with a zone: their ids in the zone's order, and their records in the cast's.
std::vector<int> UnlockGirlIds(const ZoneStaticData& zone);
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
