#pragma once

#include <memory>
#include <vector>

#include "core/data/EventRecords.h"

namespace velmora {

using DungeonLevels = std::vector<std::shared_ptr<DungeonEventLevel>>;

// Each of these is null when there is none.

/// The event whose levels the isle's map shows, whatever its status.
std::shared_ptr<DungeonEventInfo> FirstDungeonEvent();
/// The first that is ready or in progress.
std::shared_ptr<DungeonEventInfo> OpenDungeonEvent();
std::shared_ptr<DungeonEventInfo> RunningDungeonEvent();
/// The earliest level that the player has reached and not yet won.
std::shared_ptr<DungeonEventLevel> CurrentLevelOf(const DungeonEventInfo& event);

DungeonLevels LevelsOfZone(const DungeonEventInfo& event, DungeonEventZoneType zone);
bool IsAnyReached(const DungeonLevels& levels);

/// What a level's card promises.
struct DungeonPrize {
  enum class Kind { None, Chest, Girl };

  Kind Type = Kind::None;
  const char* Sprite = "";
  const char* TextKey = "";
};

/// It follows from the level's place in the event. The rewards only say whether there is one.
DungeonPrize PrizeOf(const DungeonEventLevel& level);

}  // namespace velmora
