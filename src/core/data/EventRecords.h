// The calendar, the gacha, the cross-promotion and the three special events.
#pragma once

#include <optional>
#include <string>

#include "core/data/ItemRecords.h"
#include "engine/base/DateTime.h"

namespace velmora {

enum class DailyRewardState { Locked = 0, ReadyForClaim = 1, Claimed = 2 };

/// The event points that a gem can carry.
enum class BerryType { PuzzleEventMojo = 0, DungeonEventFeather = 1 };

struct DailyRewardInfo {
  int Day = 0;
  int Parameter = 0;  ///< The id of the item or girl.
  int Count = 0;
  DailyRewardType Type{};
  DailyRewardState State{};
  int TimeToNextReward = 0;
};

struct CalendarReward {
  int ItemId = 0;
  int Count = 0;
};

struct GatchaRewardInfo {
  int Id = 0;
  GatchaRewardType Type{};
  std::shared_ptr<ItemStaticData> Item;
  int Parameter = 0;
  int Count = 0;
  bool IsTest = false;
};

struct VideoRewardInfo {
  int Id = 0;
  VideoRewardType Type{};
  int Count = 0;
};

struct CrosspromoData {
  int ID = 0;
  std::string AndroidLink;
  std::string iOSLink;
  velmora::ProjectType ProjectType{};
  std::string GameResourceId;
  std::string IconResourceId;
  int PhotoId = 0;
  DateTime EndTime;
};

struct PuzzleEventRangeReward {
  std::vector<int> Place;  ///< The places of the league table that win it.
  int Count = 0;
  std::shared_ptr<ItemStaticData> Item;  ///< The catalogue's own record.
  int Order = 0;
};

struct PuzzleEventData {
  int ScoreSpawnPercent = 0;  ///< The chance that a new colour gem carries an event point.
  float ScorePerHard = 0;
  float ScorePerDollars = 0;
  int LeaderboardTimeout = 0;
  IdMap<std::vector<PuzzleEventRangeReward>> Rewards;  ///< By the first place of their range.
  std::optional<int> GirlId;
  std::optional<int> PhotoId;
  float FailModifier = 0;
  int FailCount = 0;
};

struct DungeonEventLevelUnlockCondition {
  int Id = 0;
  int Count = 0;
  int Parameter = 0;
  UnlockType Type{};
  bool IsUnlocked = false;
};

struct DungeonEventLevelReward {
  int Id = 0;
  int Count = 0;
  int Parameter = 0;
  UnlockType Type{};
  int Order = 0;
};

struct DungeonEventLevel {
  int Id = 0;
  std::string Image;
  int GlobalOrder = 0;
  int ZoneOrder = 0;
  int Score = 0;  ///< The goal.
  DungeonLevelState State{};
  DungeonEventZoneType Zone{};
  RecordMap<DungeonEventLevelUnlockCondition> UnlockConditions;
  RecordMap<DungeonEventLevelReward> Rewards;
};

struct DungeonEventInfo {
  int Id = 0;
  std::string Title;
  std::string Description;
  std::string Image;
  RecordMap<DungeonEventLevel> Levels;
  SpecialEventStatus Status{};
  int ZoneDropItem = 0;
  float EndTime = 0;       ///< Seconds left, as the server last reported them.
  int UTCEndTime = 0;      ///< Unix seconds on the device's clock.
  float FailModifier = 0;  ///< The share by which each failure lowers a level's goal.
  int FailCount = 0;
};

struct BorrowGirlEventInfo {
  int Id = 0;
  SpecialEventStatus Status{};
  std::string Title;
  std::string Description;
  int GirlToOpen = 0;
  float EndTime = 0;   ///< Seconds left, as the server last reported them.
  int UTCEndTime = 0;  ///< Unix seconds on the device's clock.
  std::vector<int> Photos;
  float FailModifier = 0;
  int FailCount = 0;
};

}  // namespace velmora
