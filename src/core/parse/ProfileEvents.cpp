/*
 * Copies the event, daily-reward and pending-reward parts of a server profile into the shared
 * StaticData, mostly onto records that are already there. Timed and dungeon events also edit the
 * reward list of every zone: items of events that are not running are taken out before the item of
 * a running one is put in. The puzzle event keeps its own rating table, from which the player's
 * place is worked out. A dungeon event that is not hidden also has its bundles requested from the
 * asset manager.
 */
#include <algorithm>

#include "core/parse/ProfileSteps.h"
#include "core/resources/AssetBundleManager.h"
#include "core/util/TimeUtil.h"

namespace velmora {
namespace {

// The lookup keeps repeated profiles from adding the same item to a zone twice, so RemoveDropItem
// can stop at the first match.
void AddDropItem(StaticData& data, int itemId) {
  for (const auto& zone : data.Zones) {
    if (!FindBy(zone->ZoneRewards, &ZoneReward::ItemId, itemId))
      zone->ZoneRewards.push_back({.ItemId = itemId});
  }
}

void RemoveDropItem(StaticData& data, int itemId) {
  for (const auto& zone : data.Zones) {
    const auto reward = std::ranges::find(zone->ZoneRewards, itemId, &ZoneReward::ItemId);
    if (reward != zone->ZoneRewards.end()) zone->ZoneRewards.erase(reward);
  }
}

void ClearUnusedEventItems(StaticData& data, int currentEventId) {
  for (const auto& event : data.Events) {
    if (event->Id != currentEventId) RemoveDropItem(data, event->DropItemId);
  }
}

void ClearUnusedDungeonEventItems(StaticData& data) {
  for (const auto& [id, event] : data.DungeonEvents) {
    if (event->Status != SpecialEventStatus::InProgress) RemoveDropItem(data, event->ZoneDropItem);
  }
}

/// Equal scores do not push the player down. A table without the player is held against the last known score.
void ParseRating(ProfilePuzzleEventData& event, const IdMap<SRIProfilePuzzleEventBot>& rating) {
  // An empty table still clears the old one, while the place and the player's score keep their
  // last values.
  event.rating.clear();
  if (rating.empty()) return;
  for (const auto& [id, entry] : rating)
    event.rating[id] = {.id = id, .name = entry.nickname, .score = entry.score};
  if (const auto* player = event.rating.Find(SRIProfilePuzzleEvent::PLAYER_RATING_KEY))
    event.playerScore = *player;

  event.place = 1;
  // With scores 90, 70 and 70 and the player at 70, only the 90 is strictly higher, so the place
  // is 2. The player's own entry takes part in the loop but cannot exceed itself.
  for (const auto& [id, entry] : rating) {
    if (entry.score > event.playerScore.score) ++event.place;
  }
}

void ParseDungeonLevel(DungeonEventLevel& level, const SRIProfileDungeonEventLevel& source) {
  level.State = source.status;
  for (const auto& [id, part] : source.conditions) {
    if (const auto condition = FindById(level.UnlockConditions, id)) condition->IsUnlocked = part.paid;
  }
}

}  // namespace

void ClearEvent(StaticData& data) {
  for (const auto& event : data.Events) event->IsActive = false;
}

void ParsePlayerEventData(StaticData& data, int eventId, int endTime) {
  // Removal has to come before AddDropItem below: if another event shares the current one's item,
  // the reverse order would take it away again. It also happens when the id matches no event, in
  // which case CurrentEventId stays as it was.
  ClearUnusedEventItems(data, eventId);
  const auto event = FindById(data.Events, eventId);
  if (!event) return;
  data.Profile.CurrentEventId = eventId;
  event->IsActive = true;
  event->SetTimeToEnd(endTime);
  AddDropItem(data, event->DropItemId);
}

void ParsePlayerDailyRewards(StaticData& data, int dailyRewardNextDay, bool canGetDailyReward) {
  // If the next day is 4, days 1 to 3 become claimed, day 4 is ready or locked depending on the
  // flag, and day 5 onwards keeps its state.
  for (const auto& reward : data.DailyRewards) {
    if (reward->Day < dailyRewardNextDay) {
      reward->State = DailyRewardState::Claimed;
    } else if (reward->Day == dailyRewardNextDay) {
      reward->State = canGetDailyReward ? DailyRewardState::ReadyForClaim : DailyRewardState::Locked;
    }
  }
}

void ParsePuzzleEventData(StaticData& data, const std::optional<SRIProfilePuzzleEvent>& source) {
  ProfilePuzzleEventData& event = data.Profile.PuzzleEventData;
  if (!source) event.isActive = false;
  // An absent record and an event id of 0 both stop here, leaving the earlier times, status and
  // rating in place.
  event.isConditoinFulfilled = source && source->event_id != 0;
  if (!event.isConditoinFulfilled) return;

  event.eventId = source->event_id;
  event.FailCount = source->fail_count;
  event.isActive = source->is_active;
  event.Status = source->status;
  event.endTime = source->end_time;
  event.UTCEndTime = DateDimeUtil::UnixIn(source->end_time);
  event.nextRewardTime = source->next_reward_time;
  event.UTCNextRewardTime = DateDimeUtil::UnixIn(source->next_reward_time);
  ParseRating(event, source->rating);
}

void ParseDungeonEventData(StaticData& data, const IdMap<SRIProfileDungeonEvent>& sources) {
  // An empty map leaves the statuses and the zones' drop items alone.
  if (sources.empty()) return;
  // This goes by the statuses before this profile, so an event's item outlasts it by one profile.
  ClearUnusedDungeonEventItems(data);
  for (const auto& [id, source] : sources) {
    const auto event = FindById(data.DungeonEvents, id);
    if (!event) continue;
    event->Status = source.status;
    event->EndTime = source.end_time;
    event->UTCEndTime = DateDimeUtil::UnixIn(source.end_time);
    event->FailCount = source.fail_count;
    for (const auto& [levelId, levelSource] : source.levels) {
      if (const auto level = FindById(event->Levels, levelId)) ParseDungeonLevel(*level, levelSource);
    }
    // The status has just been updated, so an event that starts with this profile gets its item in
    // the same pass.
    if (event->Status == SpecialEventStatus::InProgress) AddDropItem(data, event->ZoneDropItem);
    // Each profile asks again; the manager ignores the request once any of the event's bundles has
    // been asked for.
    if (event->Status != SpecialEventStatus::Hidden) AssetBundleManager::Instance().TryLoadDungeonEvent(id);
  }
}

void ParseBorrowGirlEvent(StaticData& data, const IdMap<SRIProfileBorrowGirlEvent>& sources) {
  for (const auto& [key, source] : sources) {
    // The record's own id decides, not the key of the map.
    const auto event = FindById(data.BorrowGirlEvent, source.id);
    if (!event) continue;
    event->Status = source.status;
    event->EndTime = source.end_time;
    event->UTCEndTime = DateDimeUtil::UnixIn(source.end_time);
  }
}

void ParseRewards(StaticData& data, const IdMap<SRIProfileReward>& rewards) {
  data.Profile.RewardsData.Clear();
  for (const auto& [id, reward] : rewards) data.Profile.RewardsData.Add(id, reward);
}

}  // namespace velmora
