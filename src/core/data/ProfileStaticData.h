#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/data/Records.h"
#include "engine/base/DateTime.h"
#include "wire/Enums.h"

namespace velmora {

struct EventInfo;
struct SRIProfileReward;

/// A line of the puzzle event's league table.
struct ProfilePuzzleEventBotData {
  int id = 0;
  std::string name;
  int score = 0;
};

struct ProfilePuzzleEventData {
  bool isConditoinFulfilled = false;  ///< The player qualifies for the event.
  int eventId = 0;
  int nextRewardTime = 0;  ///< Seconds, as last reported.
  int endTime = 0;         ///< Seconds, as last reported.
  bool isActive = false;
  SpecialEventStatus Status{};
  std::vector<int> completedEvents;
  ProfilePuzzleEventBotData playerScore;
  IdMap<ProfilePuzzleEventBotData> rating;  ///< The player is among them, with id 0.
  int place = 0;                            ///< 1 is first.
  int FailCount = 0;
  int UTCEndTime = 0;  ///< Unix seconds on the device's clock.
  int UTCNextRewardTime = 0;

  /// Whether the player is collecting event points now.
  bool IsRunning() const { return isConditoinFulfilled && isActive; }
};

struct ProfileRewardItemData {
  int parameter = 0;  ///< The id of the item, girl or photo.
  int count = 0;
  RewardType rewardType{};
};

struct ProfileRewardData {
  int id = 0;
  RewardReason reason{};
  std::vector<ProfileRewardItemData> rewardItems;
};

/// The rewards that the server has granted and the player has not yet been shown.
struct ProfileRewardsData {
  OrderedMap<RewardReason, Records<ProfileRewardData>> rewards;

  void Add(int id, const SRIProfileReward& reward);
  /// Null when there are none. The pointer lasts until the next profile arrives.
  const Records<ProfileRewardData>* GetByReason(RewardReason reason) const { return rewards.Find(reason); }
  /// The number of reasons, not of rewards.
  int Count() const { return static_cast<int>(rewards.size()); }
  void Clear() { rewards.clear(); }
};

/// The scalar part of the player's progress. Countdowns are seconds as the server last reported them.
struct ProfileStaticData {
  int UserId = 0;
  bool FacebookRewardTaken = false;
  std::string Nickname;
  int SoftCurrency = 0;
  int HardCurrency = 0;
  int Day = 0;
  DayTimeType TimeOfDay{};
  int CurrentEnergy = 0;
  int MaxEnergy = 0;
  DateTime LastUpdateTime;
  int PhotoMaxCount = 0;
  bool IsFirstScenarioComplete = true;
  bool AllowShowRateUs = false;
  bool AllowShowVideoReward = false;
  bool IsTutorialFullComplete = true;
  int CurrentDateCount = 0;
  int MatchWinCount = 0;
  int MatchWinWithoutFarmCount = 0;
  int FarmCount = 0;  ///< Matches that repeated a finished level.
  int LaunchAppCount = 0;
  DateTime LastVersionUpdateDate;
  DateTime LastLoginDate;
  DateTime InstallDate;
  std::string Version;
  DateTime DailyQuestUpdateDate;
  int TimeToNextCalendarReward = 0;
  bool IsCalendarAvaliable = false;
  int GatchaRollNextTime = 0;
  int EnergyUpdateNextTime = 0;
  float TotalDonationAmount = 0;
  ProfilePuzzleEventData PuzzleEventData;
  ProfileRewardsData RewardsData;
  int64_t AdsRefillEnergyCount = 0;
  int64_t LoseRefillEnergyCount = 0;
  std::optional<int> CurrentEventId;
  bool InterstitialIsDisabled = false;
  DateTime AllowInterstitialAfterDatetime;
  /// The server's clock minus the device's, from the first profile of the run.
  std::optional<int> ServerTimeDeviationSeconds;
  std::optional<int> CurrentCrosspromoId;

  /// The device's time, moved on to the server's when that is more than a minute ahead.
  DateTime UtcNow() const;
  /// The running timed event, or null.
  std::shared_ptr<EventInfo> CurrentEvent() const;
};

}  // namespace velmora
