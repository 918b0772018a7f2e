#pragma once

#include "core/data/ZoneRecords.h"
#include "engine/base/Event.h"

namespace velmora {

/// The running state of a zone. The map makes new ones for every profile that carries zones. Setters raise
/// their event even for an unchanged value.
class ZoneData {
 public:
  Event<> OnZoneDataChanged;
  Event<> OnZoneAvaliabilityChanged;
  Event<> OnZoneTimerForceChanged;

  /// What is still to be met before it opens.
  std::vector<ZoneOpenCondition> Conditions;

  bool IsAvaliable() const { return isAvaliable; }
  void SetIsAvaliable(bool value);
  /// Seconds until the next revenue.
  float ProfitTimer() const { return profitTimer; }
  void SetProfitTimer(float seconds);
  std::shared_ptr<ZoneStaticData> ZoneInfo() const { return zoneInfo; }
  void SetZoneInfo(std::shared_ptr<ZoneStaticData> value);

  /// Appends to `Conditions`.
  void SetZoneOpenCondition(ZoneOpenCondition condition);
  void InvokeTimerForceChanged() const { OnZoneTimerForceChanged.Raise(); }

 private:
  bool isAvaliable = false;
  float profitTimer = 0;
  std::shared_ptr<ZoneStaticData> zoneInfo;
};

}  // namespace velmora
