/*
 * Turns the event sections of the static content into the records that StaticData keeps. Plain
 * lists go through Convert with a small maker for each kind of record, while the puzzle,
 * borrow-girl and dungeon events have builders of their own that filter, re-key or nest their
 * entries. ParseEvents drives all of it and replaces a target only when its section is present, so
 * the result of an earlier parse otherwise stays. data.Items must be filled before the call,
 * because puzzle rewards are resolved against it.
 */
#include "core/data/GirlItems.h"
#include "core/parse/ContentSteps.h"
#include "engine/base/Format.h"

namespace velmora {
namespace {

auto MakeEvent(const SRIStaticDataEvent& source) {
  return Share(EventInfo{.Id = source.id,
                         .TitleKey = source.title,
                         .DescriptionKey = source.description,
                         .ImageURL = source.image_url,
                         .IconURL = source.icon_url,
                         .Priority = source.priority,
                         .DropItemId = source.drop_item_id});
}

auto MakeDailyReward(const SRIStaticDataDailyReward& source) {
  return Share(DailyRewardInfo{
      .Day = source.day, .Parameter = source.parameter, .Count = source.count, .Type = source.type});
}

// The id of a reward is its map key. As this cannot be called with the wire record alone, Convert
// falls back to its two-argument form and passes the key first. The count does not come from the
// source and is set to 1.
auto MakeGatchaReward(int key, const SRIStaticDataGatchaReward& source) {
  return Share(GatchaRewardInfo{
      .Id = key, .Type = source.type, .Parameter = source.parameter, .Count = 1, .IsTest = source.is_test});
}

PuzzleEventData MakePuzzleEvent(const SRIStaticDataResponsePuzzleEvent& source,
                                const Records<ItemStaticData>& catalogue) {
  PuzzleEventData event{.ScoreSpawnPercent = source.score_spawn_percent,
                        .ScorePerHard = source.score_per_hard,
                        .ScorePerDollars = source.score_per_dollars,
                        .LeaderboardTimeout = source.leaderboard_timeout,
                        .GirlId = source.girl_id,
                        .PhotoId = source.photo_id,
                        .FailModifier = source.fail_modifier};
  for (const auto& reward : source.rewards) {
    // Without a parameter there is no item to look up, and with an empty place the front() call
    // below would be undefined, so either one drops the reward.
    if (!reward.parameter || reward.place.empty()) continue;
    const auto item = reward.reward_type == RewardType::Girl ? FindGirlItem(catalogue, *reward.parameter)
                                                             : FindById(catalogue, *reward.parameter);
    if (!item) continue;
    // Rewards are grouped by the first element of their place, so places that begin alike share
    // one list, in source order. The full place stays in the record for telling them apart.
    event.Rewards[reward.place.front()].push_back(
        {.Place = reward.place, .Count = reward.count, .Item = item, .Order = reward.order});
  }
  return event;
}

RecordMap<BorrowGirlEventInfo> MakeBorrowGirlEvents(const IdMap<SRIStaticDataBorrowGirlEvent>& sources) {
  RecordMap<BorrowGirlEventInfo> events;
  for (const auto& [key, source] : sources) {
    // The result is keyed by the id inside the record, not by the map key, so ids can repeat. If
    // the entries at keys 1 and 2 both carry id 7, the one met first is stored and the other is
    // ignored.
    if (events.contains(source.id)) continue;
    events[source.id] = Share(BorrowGirlEventInfo{.Id = source.id,
                                                  .Status = SpecialEventStatus::InProgress,
                                                  .Title = source.title,
                                                  .Description = source.description,
                                                  .GirlToOpen = source.girl_to_open_id,
                                                  .Photos = source.photos_ids,
                                                  .FailModifier = source.fail_modifier});
  }
  return events;
}

// The level, its conditions and its rewards take their map keys as ids. The level is filled as a
// local value and moved into shared ownership at the end, when both of its maps are complete.
auto MakeDungeonLevel(int id, const SRIStaticDataDungeonEventLevel& source) {
  DungeonEventLevel level{.Id = id,
                          .Image = source.image,
                          .GlobalOrder = source.global_order,
                          .ZoneOrder = source.zone_order,
                          .Score = source.score,
                          .State = DungeonLevelState::Unlocked,
                          .Zone = source.zone};
  for (const auto& [key, part] : source.unlock_conditions) {
    level.UnlockConditions[key] = Share(DungeonEventLevelUnlockCondition{
        .Id = key, .Count = part.count, .Parameter = part.parameter, .Type = part.type});
  }
  for (const auto& [key, reward] : source.rewards) {
    level.Rewards[key] = Share(DungeonEventLevelReward{.Id = key,
                                                       .Count = reward.count,
                                                       .Parameter = reward.parameter,
                                                       .Type = reward.reward_type,
                                                       .Order = reward.order});
  }
  return Share(std::move(level));
}

RecordMap<DungeonEventInfo> MakeDungeonEvents(const IdMap<SRIStaticDataDungeonEvent>& sources) {
  RecordMap<DungeonEventInfo> events;
  // Here the map key is the event id, so no duplicate check is needed. A dungeon event starts
  // Hidden, unlike a borrow-girl event, which starts InProgress.
  for (const auto& [id, source] : sources) {
    DungeonEventInfo event{.Id = id,
                           .Title = source.title,
                           .Description = source.description,
                           .Image = source.image,
                           .Status = SpecialEventStatus::Hidden,
                           .ZoneDropItem = source.zone_drop_item_id,
                           .FailModifier = source.fail_modifier};
    for (const auto& [levelId, level] : source.levels)
      event.Levels[levelId] = MakeDungeonLevel(levelId, level);
    events[id] = Share(std::move(event));
  }
  return events;
}

// Treats an absent map and an empty one alike, which also guarantees that begin() points at an
// entry when the puzzle event is read.
template <class T>
bool HasEntries(const std::optional<IdMap<T>>& map) {
  return map && !map->empty();
}

}  // namespace

void ParseEvents(StaticData& data, const SRIStaticData& content) {
  if (content.events) data.Events = Convert(*content.events, MakeEvent);
  if (content.daily_rewards) data.DailyRewards = Convert(*content.daily_rewards, MakeDailyReward);
  if (content.gacha_rewards) data.GatchaRewards = Convert(*content.gacha_rewards, MakeGatchaReward);

  // Unlike the lists above, a special event also survives an empty map.
  if (HasEntries(content.puzzle_event)) {
    // One puzzle event is held at a time: the first entry in map order is taken and later ones are
    // ignored. The assignment replaces the whole record, so rewards of an earlier puzzle event do
    // not linger.
    data.PuzzleEventData = MakePuzzleEvent(content.puzzle_event->begin()->second, data.Items);
  }
  if (HasEntries(content.borrow_girl_event))
    data.BorrowGirlEvent = MakeBorrowGirlEvents(*content.borrow_girl_event);
  if (HasEntries(content.dungeon_event)) data.DungeonEvents = MakeDungeonEvents(*content.dungeon_event);
}

}  // namespace velmora
