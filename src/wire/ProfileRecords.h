// The player's progress as the server sends it, whole or as a difference. Field names are the JSON keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "wire/Enums.h"

namespace velmora {

// The player-state maps. Their entries are matched by the ids inside them, never by their keys.

struct SRIProfileZone {
  ZoneType zone_id{};
  bool is_available = false;
  DateTime last_update_time;  ///< The start of the current income interval.
};

struct SRIProfileTutorialStep {
  int tutorial_step = 0;
  bool is_complete = false;
};

struct SRIProfileSkillUpgrade {
  int skill_id = 0;
  int current_skill_level = 0;
};

struct SRIProfileQuestGoal {
  int quest_goal_id = 0;
  int current_progress = 0;
};

struct SRIProfileQuest {
  int quest_id = 0;
  QuestCompleteState complete_state{};
  IdMap<SRIProfileQuestGoal> goals;
};

struct SRIProfileMessage {
  int message_id = 0;
  int getting_order = 0;
};

struct SRIProfilePhoto {
  int photo_id = 0;
  int getting_order = 0;
  bool is_favourite = false;
};

struct SRIProfileItem {
  int item_id = 0;
  int count = 0;
};

struct SRIProfileSuperDatingItem {
  int girl_id = 0;
  int item_id = 0;
  int level = 0;
};

struct SRIProfileGirl {
  int girl_id = 0;
  ZoneType current_zone_id{};
  GirlState available_status{};
  int current_energy = 0;
  int max_energy = 0;
  int dating_level = 0;
  DateTime last_update_date;
  int super_dating_level = 0;
  int correct_answer_counter = 0;
  bool is_open_dialog_finished = false;
  int dating_missing_count = 0;
  int current_outfit_id = 0;  ///< The outfit's key, not its item's id.
};

struct SRIProfileGirlFact {
  int girl_id = 0;
  int girl_fact_id = 0;  ///< The id of the shared fact.
};

struct SRIProfileGirlUpgrade {
  int girl_id = 0;
  int upgrade_level = 0;
  GemType gem_id{};
};

struct SRIProfileGirlGift {
  int girl_id = 0;
  int gift_id = 0;
  bool is_owned = false;
};

struct SRIProfilePromo {
  int promo_id = 0;
  int time_to_end = 0;
  bool allow_popup = false;
};

struct SRIProfileAffection {
  int girl_id = 0;
  int affection_id = 0;
  int current_progress = 0;
  AffectionCompleteState state{};
};

// Events and rewards. Their times are seconds from now.

struct SRIProfilePuzzleEventBot {
  int score = 0;
  std::string nickname;
};

struct SRIProfilePuzzleEvent {
  static constexpr int PLAYER_RATING_KEY = 0;

  int event_id = 0;  ///< 0 when the player is in none.
  int next_reward_time = 0;
  int end_time = 0;
  bool is_active = false;
  SpecialEventStatus status{};
  int fail_count = 0;
  std::vector<int> completed_events;
  IdMap<SRIProfilePuzzleEventBot> rating;
};

struct SRIRewardItem {
  int parameter = 0;  ///< The id of the item, girl or photo.
  int count = 0;
  RewardType reward_type{};
};

struct SRIProfileReward {
  std::vector<SRIRewardItem> items;
  RewardReason reason{};
};

struct SRIProfileDungeonEventLevelOpenCondition {
  int id = 0;
  bool paid = false;
};

struct SRIProfileDungeonEventLevel {
  int id = 0;
  IdMap<SRIProfileDungeonEventLevelOpenCondition> conditions;
  DungeonLevelState status{};
};

struct SRIProfileDungeonEvent {
  int id = 0;
  IdMap<SRIProfileDungeonEventLevel> levels;
  SpecialEventStatus status{};
  float end_time = 0;
  int fail_count = 0;
};

struct SRIProfileBorrowGirlEvent {
  int id = 0;
  SpecialEventStatus status{};
  float end_time = 0;
};

/// The members of the profile's free-form `json_data` that the game knows. Being free-form, one of another
/// type counts as absent and does not cost the player the rest of the profile.
struct SRIProfileJsonData {
  static constexpr bool SKIPS_BAD_MEMBERS = true;

  std::optional<bool> allow_show_rate_us;
  std::optional<bool> interstitial_is_disabled;
  std::optional<DateTime> allow_interstitial_after_datetime;
  std::optional<bool> allow_event_popup;
  std::optional<IdMap<SRIProfileDungeonEvent>> dungeon_event;
  std::optional<IdMap<SRIProfileBorrowGirlEvent>> borrow_girl_event;
  std::optional<int64_t> ads_refill_energy_count;
  std::optional<int64_t> lose_refill_energy_count;
  std::optional<int64_t> cross_promo_id;
  std::optional<double> cross_promo_end;  ///< Unix seconds.
};

/// A profile or a profile difference. What is absent keeps its value in the game, except `puzzle_event`,
/// whose absence ends that event. A map that is present is whole. Countdowns are whole seconds from now.
struct SRIProfile {
  std::optional<int> id;
  double timestamp = 0;  ///< The server's clock, in Unix seconds.
  std::string nickname;
  bool facebook_reward_taken = false;
  std::optional<DayTimeType> time_of_day;
  std::optional<float> current_energy;
  std::optional<int> energy_update_next_time;
  std::optional<int> current_date_count;
  std::optional<int> match_win_count;
  std::optional<int> match_win_count_without_farm;
  std::optional<int> farm_count;
  std::optional<int> max_energy;
  std::optional<int> max_photo_count;
  std::optional<int> days_from_start;
  std::optional<float> soft_currency_count;
  std::optional<float> hard_currency_count;
  std::optional<int> ab_group_id;
  std::optional<int> launch_app_count;
  std::optional<bool> is_first_scenario_complete;
  std::string version;
  std::optional<DateTime> install_date;
  std::optional<DateTime> last_login_date;
  std::optional<DateTime> last_update_time;
  std::optional<DateTime> last_version_update_date;
  std::optional<DateTime> quest_update_date;
  std::optional<int> current_event_id;
  std::optional<int> current_event_end_time;
  std::optional<int> daily_reward_next_day;
  std::optional<bool> can_get_daily_reward;
  std::optional<int> time_to_next_reward;
  std::optional<int> gacha_roll_next_time;  ///< Also the Mall's income timer.
  std::optional<float> total_donation_amount;
  std::optional<bool> allow_show_video_reward;
  std::optional<SRIProfileJsonData> json_data;
  std::optional<IdMap<SRIProfileZone>> player_zone;
  std::optional<IdMap<SRIProfileTutorialStep>> player_tutorial_step;
  std::optional<IdMap<SRIProfileSkillUpgrade>> player_skill_upgrade;
  std::optional<IdMap<SRIProfileQuest>> player_quest;
  std::optional<IdMap<SRIProfileMessage>> player_message;
  std::optional<IdMap<SRIProfilePhoto>> player_photo;
  std::optional<IdMap<SRIProfileItem>> player_item;
  std::optional<IdMap<SRIProfileSuperDatingItem>> player_super_dating_item;
  std::optional<IdMap<SRIProfileGirl>> player_girl;
  std::optional<IdMap<SRIProfileGirlFact>> player_girl_fact;
  std::optional<IdMap<SRIProfileGirlUpgrade>> player_girl_upgrade;
  std::optional<IdMap<SRIProfileGirlGift>> player_girl_gift;
  std::optional<IdMap<SRIProfilePromo>> player_promo;
  std::optional<IdMap<SRIProfileAffection>> player_girl_affection;
  std::optional<SRIProfilePuzzleEvent> puzzle_event;
  std::optional<IdMap<SRIProfileReward>> rewards;
};

}  // namespace velmora
