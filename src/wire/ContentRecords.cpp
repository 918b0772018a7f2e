/*
 * Names, for each content struct, the members that take part in its JSON form. The lists follow
 * the header member for member and in the same order, so a member added there needs an entry here
 * as well. A record nested in another stands before the one that holds it: skill upgrades before
 * the skill, goals and rewards before the quest, and the whole content last. Links between
 * separate records are plain ids instead of pointers, so following one means a lookup in the
 * matching map of `SRIStaticData`.
 */
#include "wire/ContentRecords.h"

#include "engine/json/DescribeRecord.h"

namespace velmora {

VELMORA_JSON_RECORD(SRIStaticDataMessage, (), (id, girl_id, photo_id, message, type, dating_level_to_open));
VELMORA_JSON_RECORD(SRIStaticDataPhoto, (), (id, type, image, icon, is_animated));
VELMORA_JSON_RECORD(SRIStaticDataGem, (),
                    (id, title, description, type, color, base_value, weight, icon, is_interactable));
VELMORA_JSON_RECORD(SRIStaticDataSkillUpgrade, (), (id, level, cost, multiplier, extra_modifier));
// Cost and multiplier are not members of the skill itself; they sit in the upgrade records under
// `skill_upgrades`.
VELMORA_JSON_RECORD(SRIStaticDataSkill, (), (id, title, tooltip, tooltip_max, type, icon, skill_upgrades));
// `power_up_type` is a set of flags sent as one number: 48 is 16 + 32, Compliment together with
// RainbowGem.
VELMORA_JSON_RECORD(SRIStaticDataItem, (),
                    (id, title, type, resource_name, cost, currency, power_up_type, power_up_usage_type));
VELMORA_JSON_RECORD(SRIStaticDataPassionLevel, (), (id, level, gems_to_next_level, multiplier));
VELMORA_JSON_RECORD(SRIStaticDataMainBalance, (),
                    (id, girl_arrival_chance, max_energy_count, max_girl_energy_count, date_count_modifier,
                     super_date_level_modifier, win_game_soft_reward, lose_game_soft_reward,
                     win_talk_soft_reward, fact_talk_soft_reward, lose_talk_soft_reward, farm_count_modifier,
                     show_ads));
VELMORA_JSON_RECORD(SRIStaticDataABGroupConfig, (),
                    (id, is_progressive_additional_turn_cost, is_free_super_date, base_extra_turn_cost,
                     wins_to_show_rate_us, interstitial_ads, interstitial_start_date));
// The zone carries these records under the key `open_conditions`; the spelling of the type's name
// is not a key.
VELMORA_JSON_RECORD(SRIStaticDataZoneOpenCodition, (), (id, title, value, type, parameter));
// `unlocked_girl_id` and `unlocked_girls_ids` both have to stay listed, because the single id is
// what counts when the list is absent.
VELMORA_JSON_RECORD(SRIStaticDataZone, (),
                    (id, title, description, revenue, interval, background, is_available_in_morning,
                     is_available_in_day, is_available_in_evening, is_available_in_night, unlocked_girl_id,
                     available_soon, unlocked_girls_ids, rewards, open_conditions));
VELMORA_JSON_RECORD(SRIStaticDataFact, (), (id, title));
VELMORA_JSON_RECORD(SRIStaticDataGirlReplica, (), (id, replica_id));
VELMORA_JSON_RECORD(SRIStaticDataGirlFact, (),
                    (id, fact_id, description, replica_to_open_id, next_dialog_stage_id));
VELMORA_JSON_RECORD(SRIStaticDataGirlUpgrade, (),
                    (id, gem_id, item_id, upgrade_level, max_upgrade_level, items_to_next_level,
                     score_multiplier));
VELMORA_JSON_RECORD(SRIStaticDataGirlDialog, (), (id, girl_id, next_stage_id));
VELMORA_JSON_RECORD(SRIStaticDataGirlZone, (), (id, zone_id, weight));
VELMORA_JSON_RECORD(SRIStaticDataSuperDatingItem, (),
                    (id, super_dating_level, item_id, item_count, photo_id));
VELMORA_JSON_RECORD(SRIStaticDataGiftModifier, (), (id, percent_value, type));
VELMORA_JSON_RECORD(SRIStaticDataGift, (), (id, girl_id, title, currency, cost, icon, gift_modifiers));
VELMORA_JSON_RECORD(SRIStaticDataDateData, (), (id, level, goal));
VELMORA_JSON_RECORD(SRIStaticDataAffectionReward, (), (item_id, count));
VELMORA_JSON_RECORD(SRIStaticDataAffection, (), (id, title, description, icon, type, max_progress, rewards));
VELMORA_JSON_RECORD(SRIStaticDataOutfit, (), (item_id, type, unlock_condition_key, available_gifts_ids));
// A girl has no id member, unlike a skill or a quest, so her id must come from outside the record.
// The ten maps at the end hold everything that belongs to her alone.
VELMORA_JSON_RECORD(SRIStaticDataGirl, (),
                    (name, description, most_preferred_gem_color, least_preferred_gem_color, phone_icon,
                     map_icon, prefab, max_dating_level, dating_missing_max_count, default_zone_id,
                     open_condition, girl_modifier, gift_modifier, current_outfit_id, girl_replicas,
                     girl_facts, girl_upgrades, girl_dialogs, girl_zones, super_dating_items, gifts,
                     date_data, affections, girl_outfits));
VELMORA_JSON_RECORD(SRIStaticDataReplica, (), (id, value, type));
VELMORA_JSON_RECORD(SRIStaticDataQuestion, (), (id, girl_id, title, answers));
// `question_id` points back at the question, whose `answers` list points here. The link is stored
// on both sides, so a change to one needs the same change to the other.
VELMORA_JSON_RECORD(SRIStaticDataAnswer, (), (id, title, answer, next_stage_id, question_id, is_correct));
// A stage has two identities: the numeric `id`, and the text in `old_id`, which serves as its key.
VELMORA_JSON_RECORD(SRIStaticDataDialogStage, (),
                    (id, old_id, title, type, next_stage_id, parameter, girl_id));
VELMORA_JSON_RECORD(SRIStaticDataQuestGoal, (), (id, goal_value, type, parameters, skip_cost));
VELMORA_JSON_RECORD(SRIStaticDataQuestReward, (), (id, type, count, parameters, parameter));
VELMORA_JSON_RECORD(SRIStaticDataQuest, (),
                    (id, title, type, priority, group, end_time, is_daily, goals, rewards, is_main));
VELMORA_JSON_RECORD(SRIStaticDataShopPackPosition, (), (id, item_id, girl_id, count));
// The price travels twice, as text in `price` and as a whole number of hundredths in `int_price`;
// the two have to be changed together.
VELMORA_JSON_RECORD(SRIStaticDataShopPack, (),
                    (id, type, product_type, discount, stock_type, price, int_price, google_play_id,
                     app_store_id, profit, positions, is_promo, shop_image_id));
VELMORA_JSON_RECORD(SRIStaticDataPromoItem, (), (origin_shop_pack_id, ghost_shop_pack_id));
VELMORA_JSON_RECORD(SRIStaticDataPromo, (),
                    (id, title, description, image_url, shop_preview_order, icon_url, value, type, priority,
                     promo_positions));
VELMORA_JSON_RECORD(SRIStaticDataCrosspromoData, (),
                    (id, project_type, game_resource_id, android_project_link, ios_project_link,
                     icon_resource_id, photo_id));
VELMORA_JSON_RECORD(SRIStaticDataEvent, (),
                    (id, title, description, image_url, icon_url, order, priority, drop_item_id, interval));
// Here and in the gacha reward the kind of reward is under `type`; the puzzle and dungeon rewards
// further down call it `reward_type`. The enumerations behind them differ as well, so the keys are
// not interchangeable.
VELMORA_JSON_RECORD(SRIStaticDataDailyReward, (), (day, count, parameter, type));
// The type is spelt with `Gatcha`, but the key of the section that holds these records is
// `gacha_rewards`.
VELMORA_JSON_RECORD(SRIStaticDataGatchaReward, (),
                    (parameter, type, weight, is_unique, is_surrogate, is_test));
VELMORA_JSON_RECORD(SRIStaticDataResponsePuzzleEventDaylyReward, (),
                    (place, count, parameter, reward_type, order));
VELMORA_JSON_RECORD(SRIStaticDataResponsePuzzleEvent, (),
                    (score_spawn_percent, score_per_hard, score_per_dollars, leaderboard_timeout, rewards,
                     girl_id, photo_id, fail_modifier));
VELMORA_JSON_RECORD(SRIStaticDataDungeonEventLevelUnlockCondition, (), (count, parameter, type));
VELMORA_JSON_RECORD(SRIStaticDataDungeonEventLevelReward, (), (count, parameter, reward_type, order));
// A level has two positions, `global_order` and `zone_order`, besides the `zone` that it belongs
// to.
VELMORA_JSON_RECORD(SRIStaticDataDungeonEventLevel, (),
                    (image, global_order, zone_order, score, zone, unlock_conditions, rewards));
VELMORA_JSON_RECORD(SRIStaticDataDungeonEvent, (),
                    (duration, start_game, start_day, start_hour, title, description, image,
                     zone_drop_item_id, fail_modifier, levels));
VELMORA_JSON_RECORD(SRIStaticDataBorrowGirlEvent, (),
                    (id, fail_modifier, title, description, duration, girl_to_open_id, photos_ids));
// The top level of the content. Section keys are singular for some kinds (`quest`, `girl`) and
// plural for others (`events`, `daily_rewards`), and they must be kept as spelt. `ab_group_config`
// is a single record, where the other sections are maps of records.
VELMORA_JSON_RECORD(SRIStaticData, (),
                    (message, photo, gem, fact, skill, item, zone, girl, main_balance, passion_level,
                     question, answer, dialog_stage, quest, shop_pack, replica, promo, events, daily_rewards,
                     gacha_rewards, puzzle_event, dungeon_event, borrow_girl_event, cross_promo,
                     ab_group_config));

}  // namespace velmora
