// The parts of content/ that are not wire records: the server's own numbers, and the short forms in which
// girls and dialogs are written. Field names are the JSON keys.
#pragma once

#include "wire/ContentRecords.h"

namespace velmora::localserver {

// rules.json

struct StartingKit {
  int cash = 0;
  int crystals = 0;
  int gallery_size = 0;
  std::vector<int> zones;
  std::vector<int> girls;
  /// Those whose first dialog is skipped: the guide introduces herself in the tutorial.
  std::vector<int> met;
  IdMap<int> items;
};

struct CountRange {
  int least = 0;
  int most = 0;
};

struct VideoRewardRules {
  int cash = 0;
  int energy = 0;
  int pause_seconds = 0;
};

struct LeagueRules {
  int best_rival_score = 0;
  std::vector<std::string> first_names;
  std::vector<std::string> last_names;
};

struct Rules {
  StartingKit new_player;
  int energy_seconds = 0;
  int girl_energy_seconds = 0;
  int super_date_cash_factor = 1;
  CountRange date_drop;
  CountRange event_drop;
  VideoRewardRules video_reward;
  int rate_us_pause_seconds = 0;
  LeagueRules league;
};

// The keys that only the server reads in the files of wire records

struct Schedule {
  int after_minutes = 0;  ///< From the end of the tutorial to the first round.
  int lasts_hours = 0;
  int pause_hours = 0;
};

/// How a promotion's variants differ from the regular currency packs, which they replace.
struct PackVariants {
  int id_offset = 0;
  int price_percent = 100;
  int amount_percent = 100;
};

struct LevelExtras {
  std::optional<RewardReason> chest;  ///< How a dungeon level's rewards are presented.
};

struct Extras {
  std::optional<int> next;  ///< The quest that follows a quest.
  std::vector<int> quests;  ///< The quests of a timed event.
  Schedule schedule;
  std::optional<PackVariants> pack_variants;
  IdMap<LevelExtras> levels;
};

// girls/

struct UpgradeStep {
  int items = 0;
  float score_multiplier = 1;
};

struct GiftSheet {
  std::string slot;
  int cost = 0;
  int talk_bonus = 0;  ///< Percent.
  int date_bonus = 0;  ///< Percent.
};

struct AffectionSheet {
  AffectionType type{};
  int goal = 0;
  std::optional<OutfitType> outfit;  ///< One of her own outfits, given before the other rewards.
  std::vector<SRIStaticDataAffectionReward> rewards;
};

struct CommonGirlSheet {
  std::vector<int> date_goals;
  float goal_per_gift = 0;
  std::vector<UpgradeStep> upgrade_steps;
  std::vector<std::vector<int>> super_date_counts;  ///< By level, one for each of `super_date_items`.
  std::vector<int> idle_message_hearts;
  std::vector<GiftSheet> gifts;
  std::vector<OutfitType> outfits;
  std::vector<AffectionSheet> affections;
};

struct GirlSheet {
  int id = 0;
  int order = 0;
  GemType favorite_gem{};
  GemType unfavorite_gem{};
  float goal_factor = 1;
  ZoneType home{};
  IdMap<int> haunts;  ///< Weights by zone.
  std::optional<DayTimeType> asleep;
  std::vector<int> upgrade_items;                  ///< For red, green, blue and purple.
  std::vector<std::vector<int>> super_date_items;  ///< By level.
  std::vector<OutfitType> extra_outfits;
};

// dialogs/

struct ScriptStep;

struct ScriptAnswer {
  std::string say;
  bool right = false;
  std::vector<ScriptStep> then;
};

/// Exactly one of its texts is set, and says what kind of step it is.
struct ScriptStep {
  static constexpr int FIRST_DATE_MODE = 2;

  std::string she;
  std::string you;
  std::string ask;
  std::vector<ScriptAnswer> answers;
  std::string ask_fact;
  std::string background;
  std::string date;
  int mode = FIRST_DATE_MODE;
  std::string jump;
};

struct ScriptScene {
  std::optional<ZoneType> zone;  ///< Her home, unless given.
  std::vector<ScriptStep> steps;
};

struct Script {
  std::optional<int> girl;
  OrderedMap<std::string, std::vector<std::string>> lines;
  OrderedMap<std::string, ScriptScene> scenes;
  std::vector<std::vector<ScriptStep>> talks;
  IdMap<std::vector<ScriptStep>> facts;
};

}  // namespace velmora::localserver
