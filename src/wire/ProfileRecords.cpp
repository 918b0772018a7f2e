/*
 * Names the members of the player's saved state that take part in its JSON form, ending with
 * `SRIProfile`, which gathers the rest. The records keep ids and progress but no titles, costs or
 * targets; those are in the content records, and the ids join the two.
 */
#include "wire/ProfileRecords.h"

#include "engine/json/DescribeRecord.h"

namespace velmora {

VELMORA_JSON_RECORD(SRIProfileZone, (), (zone_id, is_available, last_update_time));
VELMORA_JSON_RECORD(SRIProfileTutorialStep, (), (tutorial_step, is_complete));
VELMORA_JSON_RECORD(SRIProfileSkillUpgrade, (), (skill_id, current_skill_level));
// Holds the progress alone. If the content's `goal_value` is 5 and `current_progress` is 3, two
// more are needed.
VELMORA_JSON_RECORD(SRIProfileQuestGoal, (), (quest_goal_id, current_progress));
VELMORA_JSON_RECORD(SRIProfileQuest, (), (quest_id, complete_state, goals));
VELMORA_JSON_RECORD(SRIProfileMessage, (), (message_id, getting_order));
VELMORA_JSON_RECORD(SRIProfilePhoto, (), (photo_id, getting_order, is_favourite));
VELMORA_JSON_RECORD(SRIProfileItem, (), (item_id, count));
// Girl, item and level together identify an entry, as there is no id of its own.
VELMORA_JSON_RECORD(SRIProfileSuperDatingItem, (), (girl_id, item_id, level));
VELMORA_JSON_RECORD(SRIProfileGirl, (),
                    (girl_id, current_zone_id, available_status, current_energy, max_energy, dating_level,
                     last_update_date, super_dating_level, correct_answer_counter, is_open_dialog_finished,
                     dating_missing_count, current_outfit_id));
VELMORA_JSON_RECORD(SRIProfileGirlFact, (), (girl_id, girl_fact_id));
// No upgrade id is listed: the girl and the gem say which upgrade `upgrade_level` belongs to.
VELMORA_JSON_RECORD(SRIProfileGirlUpgrade, (), (girl_id, upgrade_level, gem_id));
VELMORA_JSON_RECORD(SRIProfileGirlGift, (), (girl_id, gift_id, is_owned));
VELMORA_JSON_RECORD(SRIProfilePromo, (), (promo_id, time_to_end, allow_popup));
// The upper bound of `current_progress` is the content's `max_progress`.
VELMORA_JSON_RECORD(SRIProfileAffection, (), (girl_id, affection_id, current_progress, state));
VELMORA_JSON_RECORD(SRIProfilePuzzleEventBot, (), (score, nickname));
VELMORA_JSON_RECORD(SRIProfilePuzzleEvent, (),
                    (event_id, next_reward_time, end_time, is_active, status, fail_count, completed_events,
                     rating));
VELMORA_JSON_RECORD(SRIRewardItem, (), (parameter, count, reward_type));
VELMORA_JSON_RECORD(SRIProfileReward, (), (items, reason));
VELMORA_JSON_RECORD(SRIProfileDungeonEventLevelOpenCondition, (), (id, paid));
VELMORA_JSON_RECORD(SRIProfileDungeonEventLevel, (), (id, conditions, status));
// The event's state is nested three deep: the event lists its levels, and a level lists its
// conditions, each with its own `paid`. Event and level have separate `status` members.
VELMORA_JSON_RECORD(SRIProfileDungeonEvent, (), (id, levels, status, end_time, fail_count));
VELMORA_JSON_RECORD(SRIProfileBorrowGirlEvent, (), (id, status, end_time));
// Lists the dungeon and borrow-girl events, while `puzzle_event` is a member of the profile
// itself, so event state has to be looked for in two places.
VELMORA_JSON_RECORD(SRIProfileJsonData, (),
                    (allow_show_rate_us, interstitial_is_disabled, allow_interstitial_after_datetime,
                     allow_event_popup, dungeon_event, borrow_girl_event, ads_refill_energy_count,
                     lose_refill_energy_count, cross_promo_id, cross_promo_end));
// The root of the saved state. The `player_` members carry the separate kinds of progress, and
// `json_data` holds the record above.
VELMORA_JSON_RECORD(SRIProfile, (),
                    (id, timestamp, nickname, facebook_reward_taken, time_of_day, current_energy,
                     energy_update_next_time, current_date_count, match_win_count,
                     match_win_count_without_farm, farm_count, max_energy, max_photo_count, days_from_start,
                     soft_currency_count, hard_currency_count, ab_group_id, launch_app_count,
                     is_first_scenario_complete, version, install_date, last_login_date, last_update_time,
                     last_version_update_date, quest_update_date, current_event_id, current_event_end_time,
                     daily_reward_next_day, can_get_daily_reward, time_to_next_reward, gacha_roll_next_time,
                     total_donation_amount, allow_show_video_reward, json_data, player_zone,
                     player_tutorial_step, player_skill_upgrade, player_quest, player_message, player_photo,
                     player_item, player_super_dating_item, player_girl, player_girl_fact,
                     player_girl_upgrade, player_girl_gift, player_promo, player_girl_affection, puzzle_event,
                     rewards));

}  // namespace velmora
