/*
 * Builds the session's zone records from the static data, sorts the girls into those zones, and
 * answers questions from the result. PrepareGirls reads the records that PrepareZones makes, so
 * the zones come first. The lists are a snapshot: a girl's move, an unlock or a new time of day
 * shows in them only after PrepareGirls runs again. OnFrame meanwhile runs down the time kept in
 * each record.
 */
#include "map/town/MapGameplayManager.h"

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "map/town/ZoneRules.h"

namespace velmora {
namespace {

// A zone without girls has no entry at all, so a missing key means an empty list.
std::vector<int> GirlsIn(const MapGameplayManager::GirlsByZone& girls, ZoneType zone) {
  const auto found = girls.find(zone);
  return found == girls.end() ? std::vector<int>() : found->second;
}

}  // namespace

void MapGameplayManager::PrepareZones() {
  const StaticData& data = StaticData::Data();
  PlayerData().ZonesData.clear();
  for (const auto& info : data.Zones) {
    // The Mall earns no income by time; its timer is the wait for the next gacha roll, which comes
    // from the profile.
    const int seconds = info->Id == ZoneType::Mall ? data.Profile.GatchaRollNextTime : info->TimeToProfit;
    const auto zone = std::make_shared<ZoneData>();
    zone->SetZoneInfo(info);
    zone->Conditions = info->OpenConditions;
    zone->SetProfitTimer(static_cast<float>(seconds));
    zone->SetIsAvaliable(info->IsAvaliable);
    PlayerData().ZonesData[info->Id] = zone;
  }
  Areas().MainMenu.Refresh();
}

void MapGameplayManager::PrepareGirls() {
  const StaticData& data = StaticData::Data();
  availableGirlsZones.clear();
  notAvailableGirlsZones.clear();
  for (const auto& [type, zone] : PlayerData().ZonesData) {
    // An unlocked zone that is closed at this hour takes the other branch, along with the locked
    // ones.
    if (zone->IsAvaliable() && IsOpenAt(*zone->ZoneInfo(), data.Profile.TimeOfDay)) {
      for (const auto& girl : data.Girls) {
        if (girl->State == GirlState::Locked || girl->CurrentZone != type) continue;
        availableGirlsZones[type].push_back(girl->Id);
      }
    } else {
      for (int id : UnlockGirlIds(*zone->ZoneInfo())) {
        const auto girl = FindById(data.Girls, id);
        if (girl && girl->State == GirlState::Locked) notAvailableGirlsZones[type].push_back(id);
      }
    }
  }
}

std::vector<int> MapGameplayManager::GetGirlsAtZone(ZoneType zone) const {
  const bool isUnlocked = PlayerData().ZonesData.at(zone)->IsAvaliable();
  // Chosen by the unlock alone, so an unlocked zone that is closed for the hour yields an empty
  // list: PrepareGirls gave it no entry among the available ones.
  return GirlsIn(isUnlocked ? availableGirlsZones : notAvailableGirlsZones, zone);
}

// The first reason that applies wins, so a zone that is both locked and closed for the hour
// reports Locked. A girl who is NotAvaliable still counts as present, since PrepareGirls leaves
// out only Locked ones.
VisitGirlPopupType MapGameplayManager::CheckZoneAvaliability(const ZoneData& zone) const {
  const ZoneStaticData& info = *zone.ZoneInfo();
  if (info.IsAvailableSoon) return VisitGirlPopupType::AvailableSoon;
  if (!zone.IsAvaliable()) return VisitGirlPopupType::Locked;
  if (!IsOpenAt(info, StaticData::Data().Profile.TimeOfDay)) return VisitGirlPopupType::DayTimeLocked;
  if (GirlsIn(availableGirlsZones, info.Id).empty()) return VisitGirlPopupType::NoGirlsAvaliable;
  return VisitGirlPopupType::VisitGirl;
}

std::shared_ptr<ZoneData> MapGameplayManager::GetGirlZone(GirlStaticData& girl) const {
  // This writes to the girl's record, so the next PrepareGirls will find her at home as well.
  if (girl.CurrentZone == ZoneType::None) girl.CurrentZone = girl.DefaultZone;
  return PlayerData().ZonesData.at(girl.CurrentZone);
}

std::shared_ptr<ZoneData> MapGameplayManager::FindGirlInZone(int girlId) const {
  for (const auto& [zone, girls] : availableGirlsZones) {
    if (std::ranges::count(girls, girlId) > 0) return PlayerData().ZonesData.at(zone);
  }
  return nullptr;
}

ZoneType MapGameplayManager::GetGirlRandomZone(const GirlStaticData& girl, const GirlsByZone& zones) {
  ZoneType chosen = ZoneType::None;
  int total = 0;
  // Each haunt displaces the choice so far with its share of the weight so far.
  for (const GirlZoneData& haunt : girl.ZoneWeights) {
    if (haunt.Weight <= 0 || !zones.contains(haunt.ZoneType)) continue;
    total += haunt.Weight;
    // The first haunt that counts always wins its draw. With weights 3 and 1, the second then
    // takes over on a draw of 0 out of 0 to 3, one time in four, which leaves the first its three
    // in four.
    if (Random().Range(0, total) < haunt.Weight) chosen = haunt.ZoneType;
  }
  return chosen;
}

void MapGameplayManager::OnFrame() {
  for (const auto& [type, zone] : PlayerData().ZonesData) {
    // The last step may end a little below zero, where the value stays.
    if (zone->ProfitTimer() > 0) zone->SetProfitTimer(zone->ProfitTimer() - Time().delta);
  }
}

}  // namespace velmora
