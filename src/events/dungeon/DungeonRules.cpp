/*
 * Answers questions about dungeon events and their levels from the records, and keeps no state of
 * its own. The three event lookups share one search and differ only in the statuses they accept.
 * The other functions work on the event or levels they are given and go by the level's state:
 * NotAvaliable is not reached, Locked still has parts to pay, Unlocked can be played and Completed
 * is won.
 */
#include "events/dungeon/DungeonRules.h"

#include <algorithm>

#include "core/data/StaticData.h"

namespace velmora {
namespace {

// The first fitting record in the table's order wins, even if several fit.
template <class Predicate>
std::shared_ptr<DungeonEventInfo> FirstEventWhose(Predicate fits) {
  for (const auto& [id, event] : StaticData::Data().DungeonEvents) {
    if (fits(event->Status)) return event;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<DungeonEventInfo> FirstDungeonEvent() {
  return FirstEventWhose([](SpecialEventStatus) { return true; });
}

std::shared_ptr<DungeonEventInfo> OpenDungeonEvent() {
  return FirstEventWhose([](SpecialEventStatus status) {
    return status == SpecialEventStatus::Ready || status == SpecialEventStatus::InProgress;
  });
}

std::shared_ptr<DungeonEventInfo> RunningDungeonEvent() {
  return FirstEventWhose([](SpecialEventStatus status) { return status == SpecialEventStatus::InProgress; });
}

std::shared_ptr<DungeonEventLevel> CurrentLevelOf(const DungeonEventInfo& event) {
  // The whole list is searched, so its order does not matter: with 5 completed, 7 unlocked and 6
  // locked, the result is 6.
  std::shared_ptr<DungeonEventLevel> earliest;
  for (const auto& [id, level] : event.Levels) {
    if (level->State != DungeonLevelState::Locked && level->State != DungeonLevelState::Unlocked) continue;
    if (!earliest || level->GlobalOrder < earliest->GlobalOrder) earliest = level;
  }
  return earliest;
}

DungeonLevels LevelsOfZone(const DungeonEventInfo& event, DungeonEventZoneType zone) {
  DungeonLevels levels;
  for (const auto& [id, level] : event.Levels) {
    if (level->Zone == zone) levels.push_back(level);
  }
  return levels;
}

// False for an empty list.
bool IsAnyReached(const DungeonLevels& levels) {
  return std::ranges::any_of(
      levels, [](const auto& level) { return level->State != DungeonLevelState::NotAvaliable; });
}

DungeonPrize PrizeOf(const DungeonEventLevel& level) {
  using enum DungeonPrize::Kind;
  // Level 12 promises a silver chest until it is completed, and nothing afterwards or when its
  // rewards are empty. Level 13 has no case and promises nothing.
  if (level.Rewards.empty() || level.State == DungeonLevelState::Completed) return {};
  switch (level.GlobalOrder) {
    case 3:
    case 6:
    case 9: return {Chest, "de_bronze_chest", "dungeon_event_bronze_chest_description"};
    case 12:
    case 15:
    case 18: return {Chest, "de_silver_chest", "dungeon_event_silver_chest_description"};
    case 21: return {Chest, "de_gold_chest", "dungeon_event_gold_chest_description"};
    case 22: return {Chest, "de_epic_chest", "dungeon_event_epic_chest_description"};
    case 23: return {Girl, "girl_10_icon_map", "girl_10_name"};
    case 24: return {Girl, "girl_11_icon_map", "girl_11_name"};
    default: return {};
  }
}

}  // namespace velmora
