// All that the server remembers of one player. It is saved as JSON with these field names as keys, and the
// sample saves are written the same way. Moments are Unix seconds.
#pragma once

#include "engine/json/RawJson.h"
#include "wire/ProfileRecords.h"

namespace velmora::localserver {

using Moment = int64_t;

struct GirlProgress {
  bool owned = false;
  bool met = false;  ///< Her first dialog is over.
  ZoneType zone{};
  int fatigue = 0;  ///< How far her energy is below the maximum.
  Moment rested_at = 0;
  int hearts = 0;
  int stars = 0;
  int right_answers = 0;  ///< In a row.
  std::optional<int> outfit;
  std::vector<int> facts;
  std::vector<int> gifts;
  IdMap<int> upgrades;                       ///< Levels by gem type.
  IdMap<std::vector<int>> super_date_items;  ///< What was handed over, by level.
  std::vector<int> opening_answers;          ///< The questions of her first dialog that have been paid.
};

struct QuestProgress {
  bool claimed = false;
  IdMap<int> goals;
};

/// The match that has been started and not completed.
struct OpenMatch {
  std::string id;
  std::optional<int> dungeon_level;
  int extra_moves_bought = 0;
  std::optional<int> dungeon;    ///< The event whose level it is.
  std::optional<int> lent_girl;  ///< The girl on loan when it began, who may be dated to its end.
};

/// The talk whose answers may be paid.
struct OpenTalk {
  int girl = 0;
  std::vector<int> answered;
  std::optional<int> unpaid_fact;
  bool is_opening = false;  ///< Her first dialog, which may be played again.
};

/// Where a promotion or an event stands in its schedule.
struct Round {
  Moment starts_at = 0;
  Moment ends_at = 0;  ///< 0 between rounds.
  int rounds_over = 0;
  bool announced = false;  ///< Its popup has been shown.
  bool finished = false;   ///< It has nothing more to give, and does not come back.
};

struct LeagueProgress {
  bool joined = false;
  int score = 0;
  int seed = 0;  ///< Fixes the rivals of this round.
};

struct DungeonProgress {
  bool entered = false;
  int failures = 0;  ///< Since the last win.
  std::vector<int> completed_levels;
  IdMap<std::vector<int>> paid_parts;  ///< By level.
};

struct Letter {
  std::string subject;
  std::string body;
};

/// A request that changed the player, kept so that the same request sent again gets the same answer.
struct AnsweredRequest {
  std::string id;  ///< The client's own.
  std::string body_hash;
  RawJson response;  ///< The `response` of its reply.
};

/// What a reset of the progress leaves alone.
struct Account {
  std::string nickname;
  std::string client_version;
  std::string push_token;
  std::string linked_account;
  Moment installed_at = 0;
  Moment signed_in_at = 0;
  Moment updated_at = 0;  ///< When the client's version last changed.
  int launches = 0;
  bool rated = false;
  Moment rate_us_at = 0;
  int64_t spent_in_store = 0;  ///< Hundredths of the store's currency.
  std::vector<int> bought_packs;
  std::vector<Letter> letters;
  std::vector<AnsweredRequest> answered;  ///< The latest, the newest last.
};

struct Progress {
  Account account;

  int cash = 0;
  int crystals = 0;
  int energy = 0;
  Moment energy_at = 0;  ///< Since when the next point has been growing.
  IdMap<int> items;
  IdMap<int> skills;

  int day = 1;
  DayTimeType time_of_day{};
  IdMap<Moment> zones;  ///< The open zones, each with the start of its income interval.
  IdMap<GirlProgress> girls;

  bool opening_played = false;
  std::vector<int> tutorial_steps;
  int dates_played = 0;
  int dates_won = 0;
  int farm_wins = 0;  ///< Wins that brought no heart or star.
  std::optional<OpenMatch> match;
  std::vector<std::string> match_ids;  ///< Of the latest matches that were started, the newest last.
  int doublable_cash = 0;              ///< What the last date paid, until an advert has doubled it.
  std::optional<OpenTalk> talk;

  int gallery_size = 0;
  std::vector<int> photos;  ///< In order of arrival, like the messages.
  std::vector<int> favorite_photos;
  std::vector<int> messages;

  IdMap<QuestProgress> quests;
  Moment quests_renewed_at = 0;
  std::vector<int> claimed_affections;
  bool social_reward_taken = false;
  int calendar_day = 1;
  Moment calendar_at = 0;
  Moment free_roll_at = 0;
  Moment video_reward_at = 0;
  IdMap<SRIProfileReward> pending_rewards;
  int rewards_given = 0;

  OrderedMap<std::string, Round> rounds;
  LeagueProgress league;
  IdMap<DungeonProgress> dungeons;
};

/// A file of content/saves/.
struct SampleSave {
  std::string extends;
  bool everything_running = false;
  Progress progress;
};

}  // namespace velmora::localserver
