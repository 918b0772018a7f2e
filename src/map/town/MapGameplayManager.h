#pragma once

#include <map>

#include "core/data/GirlRecords.h"
#include "core/data/ZoneData.h"
#include "engine/scene/Singleton.h"

namespace velmora {

/// What a tap on a zone leads to, which is also the face that the visit popup shows.
enum class VisitGirlPopupType { VisitGirl, Locked, DayTimeLocked, NoGirlsAvaliable, AvailableSoon };

/// The town without its screen: it builds the running record of each zone, knows which girls are where, and
/// runs the income timers down.
class MapGameplayManager : public Singleton<MapGameplayManager> {
 public:
  using GirlsByZone = std::map<ZoneType, std::vector<int>>;

  /// Replaces the session's `ZonesData`, and refreshes the main menu.
  void PrepareZones();
  /// Works out anew who is where at this time of day.
  void PrepareGirls();

  /// The ids of the girls who are in an unlocked zone now, or who are still to be met in a locked one.
  std::vector<int> GetGirlsAtZone(ZoneType zone) const;
  VisitGirlPopupType CheckZoneAvaliability(const ZoneData& zone) const;

  /// A girl who is nowhere is sent home first.
  std::shared_ptr<ZoneData> GetGirlZone(GirlStaticData& girl) const;
  /// The open zone that she is in, or null.
  std::shared_ptr<ZoneData> FindGirlInZone(int girlId) const;
  /// One of these zones, drawn by her weights; `None` when she visits none of them.
  static ZoneType GetGirlRandomZone(const GirlStaticData& girl, const GirlsByZone& zones);

 private:
  void OnFrame() override;

  /// For each zone that is open now, the girls in it.
  GirlsByZone availableGirlsZones;
  /// For every other zone, the locked girls that come with it.
  GirlsByZone notAvailableGirlsZones;
};

}  // namespace velmora
