/*
 * Each setter writes first and raises its event afterwards, so that a listener reads the new
 * value.
 */
#include "core/data/ZoneData.h"

namespace velmora {

// Availability has its own event; a listener to OnZoneDataChanged does not hear of it.
void ZoneData::SetIsAvaliable(bool value) {
  isAvaliable = value;
  OnZoneAvaliabilityChanged.Raise();
}

void ZoneData::SetProfitTimer(float seconds) {
  profitTimer = seconds;
  OnZoneDataChanged.Raise();
}

void ZoneData::SetZoneInfo(std::shared_ptr<ZoneStaticData> value) {
  zoneInfo = std::move(value);
  OnZoneDataChanged.Raise();
}

void ZoneData::SetZoneOpenCondition(ZoneOpenCondition condition) {
  Conditions.push_back(std::move(condition));
  OnZoneDataChanged.Raise();
}

}  // namespace velmora
