/*
 * Turns a player's progress and the static data into the single record that the client reads.
 * ProfileOf creates the record and passes it through the writers, each filling its own part from a
 * Player that it cannot change. Lists are optional fields, so a writer creates one with emplace()
 * before Append dereferences it, and an empty list is still sent as a list. Most deadlines go out
 * as seconds left, through SecondsUntil, and past moments as dates, through AsDate. Time is not
 * moved on here, so a caller who wants current energy and events must have the player catch up
 * first.
 */
#include "localserver/game/Profile.h"

#include "localserver/game/League.h"

namespace velmora::localserver {
namespace {

DateTime AsDate(Moment moment) { return DateTime(std::chrono::seconds(moment)); }

/// The client ignores the keys of the player-state maps.
template <class Entry>
void Append(std::optional<IdMap<Entry>>& entries, Entry entry) {
  (*entries)[static_cast<int>(entries->size()) + 1] = std::move(entry);
}

void WriteAccount(SRIProfile& profile, const Player& player) {
  const Account& account = player.progress.account;
  profile.timestamp = static_cast<double>(player.now);
  profile.nickname = account.nickname;
  profile.version = account.client_version;
  profile.launch_app_count = account.launches;
  profile.install_date = AsDate(account.installed_at);
  profile.last_login_date = AsDate(account.signed_in_at);
  profile.last_version_update_date = AsDate(account.updated_at);
  profile.last_update_time = AsDate(player.now);
  // The account counts in hundredths, so 499 is sent as 4.99.
  profile.total_donation_amount = static_cast<float>(account.spent_in_store) / 100;
  // The client may ask for a rating once the tutorial is over and rate_us_at has come, and no more
  // after the player has rated.
  profile.json_data->allow_show_rate_us =
      !account.rated && player.IsTutorialOver() && player.now >= account.rate_us_at;
}

void WriteCounters(SRIProfile& profile, const Player& player) {
  const Progress& progress = player.progress;
  profile.soft_currency_count = static_cast<float>(progress.cash);
  profile.hard_currency_count = static_cast<float>(progress.crystals);
  profile.current_energy = static_cast<float>(progress.energy);
  profile.max_energy = player.content.Balance().max_energy_count;
  // Seconds left, not a moment, and 0 when energy is full.
  profile.energy_update_next_time = player.SecondsToNextEnergy();
  profile.days_from_start = progress.day;
  profile.time_of_day = progress.time_of_day;
  profile.is_first_scenario_complete = progress.opening_played;
  profile.current_date_count = progress.dates_played;
  profile.match_win_count = progress.dates_won;
  // Farm wins are part of dates_won: 10 wins of which 4 were farmed leave 6.
  profile.match_win_count_without_farm = progress.dates_won - progress.farm_wins;
  profile.farm_count = progress.farm_wins;
  profile.facebook_reward_taken = progress.social_reward_taken;
  profile.allow_show_video_reward = player.now >= progress.video_reward_at;
  profile.gacha_roll_next_time = player.SecondsUntil(progress.free_roll_at);
}

void WritePossessions(SRIProfile& profile, const Player& player) {
  const Progress& progress = player.progress;
  profile.player_item.emplace();
  // Goes through the static data rather than the player's items, so things the player has none of
  // are listed too. Skills and zones below are handled in the same way.
  for (const auto& [id, item] : *player.wire.item) Append(profile.player_item, {id, player.Count(id)});
  profile.player_skill_upgrade.emplace();
  for (const auto& [id, skill] : *player.wire.skill)
    Append(profile.player_skill_upgrade, {id, ValueOr(progress.skills, id)});
  profile.player_zone.emplace();
  for (const auto& [id, zone] : *player.wire.zone) {
    // A zone that is not open has no income interval, so the present moment fills its date.
    Append(profile.player_zone,
           {zone.id, progress.zones.contains(id), AsDate(ValueOr(progress.zones, id, player.now))});
  }
  profile.player_tutorial_step.emplace();
  for (int step : progress.tutorial_steps) Append(profile.player_tutorial_step, {step, true});
  profile.rewards = progress.pending_rewards;
}

void WritePhone(SRIProfile& profile, const Progress& progress) {
  profile.max_photo_count = progress.gallery_size;
  profile.player_photo.emplace();
  // The order is the position in the saved list, counted from 1. Photos arrive at its end, so
  // earlier ones keep their number as long as none is removed.
  for (int order = 1; int photo : progress.photos) {
    Append(profile.player_photo, {photo, order++, Has(progress.favorite_photos, photo)});
  }
  profile.player_message.emplace();
  for (int order = 1; int message : progress.messages) Append(profile.player_message, {message, order++});
}

void WriteGirl(SRIProfile& profile, const Player& player, int id, const SRIStaticDataGirl& definition) {
  // A girl without progress gets a default record, so she is still listed, with no hearts and no
  // gifts. StateOf copes with her because it answers Locked before looking for her entry.
  const GirlProgress girl = ValueOr(player.progress.girls, id);
  // Progress stores what is missing and the client wants what is left: a fatigue of 2 out of 5 is
  // sent as 3.
  const int maxEnergy = player.content.Balance().max_girl_energy_count;
  Append(profile.player_girl,
         {.girl_id = id,
          .current_zone_id = player.IsInTown(id) ? girl.zone : definition.default_zone_id,
          .available_status = player.StateOf(id),
          .current_energy = maxEnergy - girl.fatigue,
          .max_energy = maxEnergy,
          .dating_level = girl.hearts,
          .last_update_date = AsDate(girl.rested_at),
          .super_dating_level = girl.stars,
          .correct_answer_counter = girl.right_answers,
          .is_open_dialog_finished = girl.met,
          .current_outfit_id = girl.outfit.value_or(definition.current_outfit_id)});
  for (int fact : girl.facts) Append(profile.player_girl_fact, {id, fact});
  for (int gift : girl.gifts) Append(profile.player_girl_gift, {id, gift, true});
  // All four gems are sent for every girl, at level 0 where she has no upgrade.
  for (GemType gem : {GemType::Red, GemType::Green, GemType::Blue, GemType::Purple}) {
    Append(profile.player_girl_upgrade, {id, ValueOr(girl.upgrades, static_cast<int>(gem)), gem});
  }
  for (const auto& [level, items] : girl.super_date_items) {
    for (int item : items) Append(profile.player_super_dating_item, {id, item, level});
  }
  for (const auto& [affectionId, affection] : definition.affections) {
    const int reached = player.AffectionProgress(id, affection.type);
    // With a maximum of 5, reaching 3 is in progress and reaching 5 is complete.
    auto state = reached >= affection.max_progress ? AffectionCompleteState::Complete
                                                   : AffectionCompleteState::InProgress;
    // Checked last because a claimed reward outranks whatever the progress says; otherwise it
    // would be shown as still to be collected.
    if (Has(player.progress.claimed_affections, affectionId)) state = AffectionCompleteState::RewardTaken;
    Append(profile.player_girl_affection, {id, affectionId, reached, state});
  }
}

// WriteGirl appends to all six lists for one girl after another, so they are created once here.
// Creating them inside WriteGirl would discard the girls written before.
void WriteGirls(SRIProfile& profile, const Player& player) {
  profile.player_girl.emplace();
  profile.player_girl_fact.emplace();
  profile.player_girl_gift.emplace();
  profile.player_girl_upgrade.emplace();
  profile.player_super_dating_item.emplace();
  profile.player_girl_affection.emplace();
  for (const auto& [id, definition] : *player.wire.girl) WriteGirl(profile, player, id, definition);
}

void WriteQuests(SRIProfile& profile, const Player& player) {
  profile.quest_update_date = AsDate(player.progress.quests_renewed_at);
  profile.player_quest.emplace();
  for (const auto& [id, definition] : *player.wire.quest) {
    const QuestProgress* quest = player.progress.quests.Find(id);
    // Quests that were never opened are left out. This has to precede IsQuestComplete, which needs
    // the quest's entry.
    if (!quest) continue;
    SRIProfileQuest entry{
        id, player.IsQuestComplete(id) ? QuestCompleteState::Complete : QuestCompleteState::InProgress};
    // Overrides the state worked out from the goals, so a paid quest is not offered for payment
    // again.
    if (quest->claimed) entry.complete_state = QuestCompleteState::CompleteAndTakeReward;
    // Goals come from the definition, so one without any progress is still sent, with 0.
    for (const auto& [goal, target] : definition.goals)
      entry.goals[goal] = {goal, ValueOr(quest->goals, goal)};
    Append(profile.player_quest, std::move(entry));
  }
}

void WriteCalendar(SRIProfile& profile, const Player& player) {
  const Progress& progress = player.progress;
  const bool hasBegun = player.IsTutorialOver();
  // Day 0 is sent until the tutorial is over, although the saved calendar already stands at day 1.
  profile.daily_reward_next_day = hasBegun ? progress.calendar_day : 0;
  // The reward also depends on the static data having an entry for the day, so nothing is offered
  // past the end of the calendar.
  profile.can_get_daily_reward = hasBegun && player.now >= progress.calendar_at &&
                                 player.wire.daily_rewards->contains(progress.calendar_day);
  profile.time_to_next_reward = player.SecondsUntil(progress.calendar_at);
}

void WriteOffers(SRIProfile& profile, const Player& player) {
  profile.player_promo.emplace();
  for (const auto& [id, promo] : *player.wire.promo) {
    if (const Round* round = player.Running(HappeningKind::Promo, id)) {
      // The last value is true until MarkAnnounced has been called for this round, and true again
      // when a new round begins.
      Append(profile.player_promo, {id, player.SecondsUntil(round->ends_at), !round->announced});
    }
  }
  // The client never forgets a cross-promotion, so one that is over is named with an end in the past.
  for (const auto& [id, title] : *player.wire.cross_promo) {
    const Round round = player.RoundOf(HappeningKind::Crosspromo, id);
    // A running promotion is always written, replacing an earlier choice. One that is over is
    // written only if nothing has been chosen yet, and one that has never run is skipped. With the
    // first over and the second running, the second wins; with the first running and the second
    // over, the first stays.
    if (round.ends_at == 0 && (round.rounds_over == 0 || profile.json_data->cross_promo_id)) continue;
    profile.json_data->cross_promo_id = id;
    profile.json_data->cross_promo_end = static_cast<double>(round.ends_at);
  }
}

void WriteTimedEvent(SRIProfile& profile, const Player& player) {
  // Without a running event the id is 0. As long as no round is kept under that id, RoundOf then
  // gives an empty one, which makes the time left 0.
  const int id = player.FirstRunning(HappeningKind::TimedEvent).value_or(0);
  const Round round = player.RoundOf(HappeningKind::TimedEvent, id);
  profile.current_event_id = id;
  profile.current_event_end_time = player.SecondsUntil(round.ends_at);
  profile.json_data->allow_event_popup = id != 0 && !round.announced;
}

void WritePuzzleEvent(SRIProfile& profile, const Player& player) {
  const std::optional<int> id = player.FirstRunning(HappeningKind::PuzzleEvent);
  // Leaves puzzle_event unset, which tells the client that there is no such event.
  if (!id) return;
  const Round round = player.RoundOf(HappeningKind::PuzzleEvent, *id);
  const LeagueProgress& league = player.progress.league;
  // Both times are the end of the round, because End awards the league place then and no reward
  // falls due earlier.
  profile.puzzle_event = {
      .event_id = *id,
      .next_reward_time = player.SecondsUntil(round.ends_at),
      .end_time = player.SecondsUntil(round.ends_at),
      .is_active = league.joined,
      .status = league.joined ? SpecialEventStatus::InProgress : SpecialEventStatus::Ready};
  IdMap<SRIProfilePuzzleEventBot>& rating = profile.puzzle_event->rating;
  // The player shares the map with the rivals, who take the keys from 1 upwards. PLAYER_RATING_KEY
  // must stay outside that range, or a rival would replace the player.
  rating[SRIProfilePuzzleEvent::PLAYER_RATING_KEY] = {league.score, player.progress.account.nickname};
  // Uses the same numbers, seed and round as AwardLeaguePlace, so the table shown and the place
  // awarded come from the same rivals.
  for (int key = 1; auto& rival : Rivals(player.content.Numbers.league, league.seed, round, player.now)) {
    rating[key++] = std::move(rival);
  }
}

// The order of the tests matters: a running round is in progress whatever came before it. One that
// has never been completed is hidden, even when Finish has marked it as finished, and one that has
// ended counts as failed unless it was finished.
SpecialEventStatus StatusOf(const Round& round) {
  if (round.ends_at != 0) return SpecialEventStatus::InProgress;
  if (round.rounds_over == 0) return SpecialEventStatus::Hidden;
  return round.finished ? SpecialEventStatus::Completed : SpecialEventStatus::Failed;
}

SRIProfileDungeonEvent DungeonOf(const Player& player, int id, const SRIStaticDataDungeonEvent& definition) {
  const Round round = player.RoundOf(HappeningKind::Dungeon, id);
  const DungeonProgress reached = ValueOr(player.progress.dungeons, id);
  SRIProfileDungeonEvent dungeon{.id = id,
                                 .status = StatusOf(round),
                                 .end_time = static_cast<float>(player.SecondsUntil(round.ends_at)),
                                 .fail_count = reached.failures};
  // A running dungeon that the player has not entered is offered as ready. Other states are kept,
  // so a dungeon that is over does not look open.
  if (dungeon.status == SpecialEventStatus::InProgress && !reached.entered)
    dungeon.status = SpecialEventStatus::Ready;
  for (const auto& [levelId, level] : definition.levels) {
    SRIProfileDungeonEventLevel& entry = dungeon.levels[levelId];
    entry = {.id = levelId, .status = player.StateOfLevel(id, levelId)};
    const std::vector<int> paid = ValueOr(reached.paid_parts, levelId);
    // Each part of the price is reported by itself, so a level can be partly paid while
    // StateOfLevel still calls it locked.
    for (const auto& [part, condition] : level.unlock_conditions)
      entry.conditions[part] = {part, Has(paid, part)};
  }
  return dungeon;
}

// Every dungeon and loan in the static data gets an entry, including those that have not begun,
// which StatusOf reports as hidden.
void WriteSpecialEvents(SRIProfileJsonData& extras, const Player& player) {
  extras.dungeon_event.emplace();
  for (const auto& [id, dungeon] : *player.wire.dungeon_event)
    (*extras.dungeon_event)[id] = DungeonOf(player, id, dungeon);
  extras.borrow_girl_event.emplace();
  for (const auto& [id, loan] : *player.wire.borrow_girl_event) {
    const Round round = player.RoundOf(HappeningKind::BorrowGirl, id);
    (*extras.borrow_girl_event)[id] = {id, StatusOf(round),
                                       static_cast<float>(player.SecondsUntil(round.ends_at))};
  }
}

}  // namespace

SRIProfile ProfileOf(const Player& player, int playerId) {
  // json_data is set from the start because WriteAccount, WriteOffers and WriteTimedEvent write
  // through it, and WriteSpecialEvents is handed its contents.
  SRIProfile profile{.id = playerId, .json_data = SRIProfileJsonData()};
  WriteAccount(profile, player);
  WriteCounters(profile, player);
  WritePossessions(profile, player);
  WritePhone(profile, player.progress);
  WriteGirls(profile, player);
  WriteQuests(profile, player);
  WriteCalendar(profile, player);
  WriteOffers(profile, player);
  WriteTimedEvent(profile, player);
  WritePuzzleEvent(profile, player);
  WriteSpecialEvents(*profile.json_data, player);
  return profile;
}

}  // namespace velmora::localserver
