// When promotions and events begin and end, and what that does to the player.
#include "engine/base/EnumName.h"
#include "localserver/game/League.h"
#include "localserver/game/Player.h"

namespace velmora::localserver {
namespace {

constexpr int MAX_LEAGUE_SCORE = 999'999;
constexpr int LAST_GOLD_PLACE = 3;
constexpr int LAST_SILVER_PLACE = 20;

// The kind is part of the key because ids are unique only within a kind. The key is saved in
// progress.rounds, so a change to its format would cut existing saves off from their rounds.
std::string RoundKey(HappeningKind kind, int id) { return EnumName(kind) + " " + std::to_string(id); }

// Places 1 to 3 give gold, 4 to 20 silver, and 21 onwards bronze.
RewardReason ChestFor(int place) {
  if (place <= LAST_GOLD_PLACE) return RewardReason::PuzzleEventGoldChest;
  return place <= LAST_SILVER_PLACE ? RewardReason::PuzzleEventSilverChest
                                    : RewardReason::PuzzleEventBronzeChest;
}

}  // namespace

// Null means either that the round was never scheduled or that it is between two runs. The clock
// is not consulted, so a round past its end still counts as running until End is called.
const Round* Player::Running(HappeningKind kind, int id) const {
  const Round* round = progress.rounds.Find(RoundKey(kind, id));
  return round && round->ends_at != 0 ? round : nullptr;
}

std::optional<int> Player::FirstRunning(HappeningKind kind) const {
  for (const Happening& happening : content.Happenings) {
    if (happening.Kind == kind && Running(kind, happening.Id)) return happening.Id;
  }
  return std::nullopt;
}

// Unlike Running, this also tells about rounds that are over. An id without an entry gives a
// default Round, with both times and rounds_over at 0.
Round Player::RoundOf(HappeningKind kind, int id) const {
  const Round* round = progress.rounds.Find(RoundKey(kind, id));
  return round ? *round : Round();
}

const SRIStaticDataPromo* Player::RunningPromo(PromoType type) const {
  for (const auto& [id, promo] : *wire.promo) {
    if (promo.type == type && Running(HappeningKind::Promo, id)) return &promo;
  }
  return nullptr;
}

/// A round begins when the player first turns up after it is due, so nobody misses one by being away.
void Player::FollowSchedules() {
  for (const auto& [kind, id, plan] : content.Happenings) {
    const std::string key = RoundKey(kind, id);
    if (!progress.rounds.contains(key)) {
      // The delay counts from the first pass that finds no entry, not from when the player was
      // created. With after_minutes at 30, the round is due 1800 seconds from now.
      progress.rounds[key].starts_at = now + Moment{plan.schedule.after_minutes} * SECONDS_PER_MINUTE;
    }
    if (Running(kind, id) && now >= progress.rounds[key].ends_at) End(kind, id);
    // Copied after End, which may just have set a new starts_at. A round whose pause has also
    // passed thus ends and begins again in the same pass.
    const Round round = progress.rounds[key];
    if (!round.finished && round.ends_at == 0 && now >= round.starts_at) Begin(kind, id);
  }
}

void Player::Begin(HappeningKind kind, int id) {
  const Extras& plan = content.HappeningOf(kind, id).Plan;
  if (kind == HappeningKind::BorrowGirl) {
    const int girl = wire.borrow_girl_event->at(id).girl_to_open_id;
    // This must come before the round gets its ends_at. From then on the loan itself makes her
    // count as being in town, and she would not be given a zone.
    if (!IsInTown(girl)) Welcome(girl);
  }
  // A new round drops the old score and membership, so AddLeaguePoints does nothing until the
  // player has joined again.
  if (kind == HappeningKind::PuzzleEvent)
    progress.league = {.seed = Draw(0, std::numeric_limits<int>::max())};
  for (int quest : plan.quests) OpenQuest(quest);

  Round& round = progress.rounds[RoundKey(kind, id)];
  // Replacing the whole record clears `announced` and `finished`; only the count of past rounds is
  // carried over.
  round = {.starts_at = now,
           .ends_at = now + Moment{plan.schedule.lasts_hours} * SECONDS_PER_HOUR,
           .rounds_over = round.rounds_over};
}

void Player::End(HappeningKind kind, int id) {
  // Lets Finish call this for a round that is not running, without counting it as over or awarding
  // a place twice.
  if (!Running(kind, id)) return;
  const Extras& plan = content.HappeningOf(kind, id).Plan;
  // The place must be awarded while the round still has its times, since AwardLeaguePlace reads
  // them and they are overwritten below.
  if (kind == HappeningKind::PuzzleEvent && progress.league.joined) AwardLeaguePlace(id);
  for (int quest : plan.quests) progress.quests.erase(quest);

  Round& round = progress.rounds[RoundKey(kind, id)];
  // The pause runs from the planned end, or from now if the round is cut short. With an end at
  // hour 100 and a pause of 4 hours, ending it at hour 110 gives a start at 104, and ending it at
  // hour 90 gives 94.
  round = {.starts_at = std::min(now, round.ends_at) + Moment{plan.schedule.pause_hours} * SECONDS_PER_HOUR,
           .rounds_over = round.rounds_over + 1};
}

void Player::Finish(HappeningKind kind, int id) {
  End(kind, id);
  // Set after End, which replaces the record and would clear the flag. If the round was never
  // scheduled, this creates its entry, and FollowSchedules will then never begin it.
  progress.rounds[RoundKey(kind, id)].finished = true;
}

void Player::MarkAnnounced(HappeningKind kind, int id) {
  if (Running(kind, id)) progress.rounds[RoundKey(kind, id)].announced = true;
}

void Player::AddLeaguePoints(int points) {
  if (!progress.league.joined || !FirstRunning(HappeningKind::PuzzleEvent)) return;
  progress.league.score = std::min(progress.league.score + points, MAX_LEAGUE_SCORE);
}

void Player::AwardLeaguePlace(int event) {
  const Round round = RoundOf(HappeningKind::PuzzleEvent, event);
  const int place =
      PlaceAmong(Rivals(content.Numbers.league, progress.league.seed, round, now), progress.league.score);
  std::vector<SRIRewardItem> chest;
  std::vector<SRIRewardItem> girls;
  for (const auto& prize : wire.puzzle_event->at(event).rewards) {
    // The first and last elements are the inclusive bounds of a range, so 4 and 20 cover every
    // place between them. A single element stands for one place, and an empty list for none.
    if (prize.place.empty() || place < prize.place.front() || place > prize.place.back()) continue;
    (prize.reward_type == RewardType::Girl ? girls : chest)
        .push_back({prize.parameter.value_or(0), prize.count, prize.reward_type});
  }
  Promise(ChestFor(place), chest);
  Promise(RewardReason::PuzzleEventNewGirl, girls);
}

DungeonLevelState Player::StateOfLevel(int dungeon, int id) const {
  const DungeonProgress* reached = progress.dungeons.Find(dungeon);
  if (reached && Has(reached->completed_levels, id)) return DungeonLevelState::Completed;

  const SRIStaticDataDungeonEventLevel& level = wire.dungeon_event->at(dungeon).levels.at(id);
  const int levelsDone = reached ? static_cast<int>(reached->completed_levels.size()) : 0;
  // Levels open in order: with 2 completed, the level whose global_order is 3 can be reached and
  // the one with 4 cannot.
  if (level.global_order > levelsDone + 1) return DungeonLevelState::NotAvaliable;

  const size_t partsPaid = reached ? ValueOr(reached->paid_parts, id).size() : 0;
  // Parts are compared by number, so a level without unlock conditions is unlocked as soon as it
  // is reached.
  return partsPaid < level.unlock_conditions.size() ? DungeonLevelState::Locked : DungeonLevelState::Unlocked;
}

}  // namespace velmora::localserver
