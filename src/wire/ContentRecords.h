// The game's content, every definition and balance value, as the server sends it. Field names are the JSON
// keys. Titles and descriptions are localization keys; images and icons are resource ids.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "wire/Enums.h"

namespace velmora {

// Collectables, the board and balance

struct SRIStaticDataMessage {
  int id = 0;
  int girl_id = 0;
  // Empty when the message names no photo, which keeps that case apart from an id of 0.
  std::optional<int> photo_id;
  std::string message;
  MessageType type{};
  int dating_level_to_open = 0;
};

struct SRIStaticDataPhoto {
  int id = 0;
  PhotoType type{};
  std::string image;
  std::string icon;
  bool is_animated = false;
};

struct SRIStaticDataGem {
  int id = 0;
  std::string title;
  std::string description;
  // `type` and `color` are different enumerations. They agree in number from 0 to 5 and part at 6,
  // which is AdditionalTurn as a type but All as a color.
  GemType type{};
  GemColor color{};
  int base_value = 0;
  int weight = 0;
  std::string icon;
  bool is_interactable = false;
};

struct SRIStaticDataSkillUpgrade {
  int id = 0;
  int level = 0;
  int cost = 0;
  float multiplier = 0;
  float extra_modifier = 0;
};

struct SRIStaticDataSkill {
  int id = 0;
  std::string title;
  std::string tooltip;
  std::string tooltip_max;
  UserSkillType type{};
  std::string icon;
  // One record for each upgrade step; `level` inside the record tells which step it is.
  IdMap<SRIStaticDataSkillUpgrade> skill_upgrades;
};

struct SRIStaticDataItem {
  int id = 0;
  std::string title;
  ItemType type{};
  std::string resource_name;
  int cost = 0;
  // Value-initialized to 0, which is Soft, so an item without a stated currency is not told apart
  // from one priced in soft currency.
  CurrencyType currency{};
  // A set of flags, so test it with `&` and not with `==`: a value of 48 equals neither Compliment
  // (16) nor RainbowGem (32), though it contains both.
  PowerUpType power_up_type{};
  std::optional<PowerUpUsageType> power_up_usage_type;  ///< Absent means All.
};

struct SRIStaticDataPassionLevel {
  int id = 0;
  int level = 0;
  int gems_to_next_level = 0;
  float multiplier = 0;
};

struct SRIStaticDataMainBalance {
  int id = 0;
  float girl_arrival_chance = 0;
  int max_energy_count = 0;
  int max_girl_energy_count = 0;
  float date_count_modifier = 0;
  float super_date_level_modifier = 0;
  int win_game_soft_reward = 0;
  int lose_game_soft_reward = 0;
  int win_talk_soft_reward = 0;
  int fact_talk_soft_reward = 0;
  int lose_talk_soft_reward = 0;
  float farm_count_modifier = 0;
  bool show_ads = false;
};

/// The settings of the player's A/B group.
struct SRIStaticDataABGroupConfig {
  int id = 0;
  bool is_progressive_additional_turn_cost = false;
  bool is_free_super_date = false;
  int base_extra_turn_cost = 0;
  int wins_to_show_rate_us = 0;
  bool interstitial_ads = false;
  // A plain integer, unlike a quest's `end_time`, which is a DateTime.
  int interstitial_start_date = 0;
};

// Zones

struct SRIStaticDataZoneOpenCodition {
  int id = 0;
  std::string title;
  int value = 0;
  ZoneOpenConditionType type{};
  std::string parameter;
};

struct SRIStaticDataZone {
  // The zone's id is the enumeration value itself. Its default is 0, which is Beach, because None
  // is 99; a default-constructed zone is therefore not an empty one.
  ZoneType id{};
  std::string title;
  std::string description;
  int revenue = 0;
  // With a revenue of 50 and an interval of 3600, the zone yields 50 an hour.
  int interval = 0;  ///< Seconds between two revenues.
  std::string background;
  // Four independent flags, one for each member of DayTimeType; a zone may be open at several
  // times of day or at none.
  bool is_available_in_morning = false;
  bool is_available_in_day = false;
  bool is_available_in_evening = false;
  bool is_available_in_night = false;
  std::optional<int> unlocked_girl_id;
  bool available_soon = false;
  /// An empty list names nobody; without one, `unlocked_girl_id` speaks for the zone.
  std::optional<std::vector<int>> unlocked_girls_ids;
  std::vector<int> rewards;  ///< Ids of the items that drop here.
  IdMap<SRIStaticDataZoneOpenCodition> open_conditions;
};

// Girls

/// A topic that every girl has a fact about.
struct SRIStaticDataFact {
  int id = 0;
  std::string title;
};

struct SRIStaticDataGirlReplica {
  int id = 0;
  int replica_id = 0;  ///< A key of the shared replica map.
};

struct SRIStaticDataGirlFact {
  int id = 0;
  int fact_id = 0;
  std::string description;
  // Plain ints with a default of 0, so an absent link cannot be told from a link to id 0, as it
  // can with the optional ids elsewhere.
  int replica_to_open_id = 0;
  int next_dialog_stage_id = 0;
};

struct SRIStaticDataGirlUpgrade {
  int id = 0;
  // Holds a GemType value, despite the `_id` in its name; it is not the `id` of an
  // SRIStaticDataGem.
  GemType gem_id{};
  int item_id = 0;
  int upgrade_level = 0;
  int max_upgrade_level = 0;
  int items_to_next_level = 0;
  float score_multiplier = 0;
};

struct SRIStaticDataGirlDialog {
  int id = 0;
  int girl_id = 0;
  int next_stage_id = 0;
};

struct SRIStaticDataGirlZone {
  int id = 0;
  ZoneType zone_id{};
  int weight = 0;
};

struct SRIStaticDataSuperDatingItem {
  int id = 0;
  int super_dating_level = 0;
  // One level may need several items, each in its own record with the same `super_dating_level`. A
  // level that takes 5 of one item and 2 of another has two records.
  int item_id = 0;
  int item_count = 0;
  int photo_id = 0;  ///< Only that of a level's first record counts.
};

struct SRIStaticDataGiftModifier {
  int id = 0;
  int percent_value = 0;
  GiftModifierType type{};
};

struct SRIStaticDataGift {
  int id = 0;
  int girl_id = 0;
  std::string title;
  CurrencyType currency{};
  int cost = 0;
  std::string icon;
  // Several modifiers can hang on one gift; GiftModifierType tells whether the percentage concerns
  // a date or a talk.
  IdMap<SRIStaticDataGiftModifier> gift_modifiers;
};

struct SRIStaticDataDateData {
  int id = 0;
  int level = 0;
  int goal = 0;
};

struct SRIStaticDataAffectionReward {
  int item_id = 0;
  int count = 0;
};

struct SRIStaticDataAffection {
  int id = 0;
  std::string title;
  std::string description;
  std::string icon;
  AffectionType type{};
  int max_progress = 0;
  // A list and not an IdMap: a reward has no id of its own, and two entries may name the same
  // item.
  std::vector<SRIStaticDataAffectionReward> rewards;
};

struct SRIStaticDataOutfit {
  // An outfit is an item, and this is the item's id; the record has no separate outfit id.
  int item_id = 0;
  OutfitType type{};
  std::string unlock_condition_key;
  std::vector<int> available_gifts_ids;
};

struct SRIStaticDataGirl {
  std::string name;
  std::string description;
  // Both preferences are GemType and not GemColor, whatever their names say. A value of 6 would
  // mean AdditionalTurn here and not All.
  GemType most_preferred_gem_color{};
  GemType least_preferred_gem_color{};
  std::string phone_icon;
  std::string map_icon;
  std::string prefab;
  int max_dating_level = 0;
  int dating_missing_max_count = 0;
  // Defaults to Beach, the member with value 0, and not to None.
  ZoneType default_zone_id{};
  std::string open_condition;
  float girl_modifier = 0;
  float gift_modifier = 0;
  int current_outfit_id = 0;
  IdMap<SRIStaticDataGirlReplica> girl_replicas;
  IdMap<SRIStaticDataGirlFact> girl_facts;
  IdMap<SRIStaticDataGirlUpgrade> girl_upgrades;
  IdMap<SRIStaticDataGirlDialog> girl_dialogs;
  IdMap<SRIStaticDataGirlZone> girl_zones;
  IdMap<SRIStaticDataSuperDatingItem> super_dating_items;
  IdMap<SRIStaticDataGift> gifts;
  IdMap<SRIStaticDataDateData> date_data;
  IdMap<SRIStaticDataAffection> affections;
  IdMap<SRIStaticDataOutfit> girl_outfits;
};

// Dialogs

struct SRIStaticDataReplica {
  int id = 0;
  std::string value;  ///< The line's localization key, and its voice id.
  ReplicType type{};
};

struct SRIStaticDataQuestion {
  int id = 0;
  int girl_id = 0;
  std::string title;
  // Ids of SRIStaticDataAnswer records, each of which names this question in its `question_id`.
  std::vector<int> answers;
};

struct SRIStaticDataAnswer {
  int id = 0;
  std::string title;
  std::string answer;
  // Belongs to the answer, so two answers to one question can lead the dialog to different stages.
  int next_stage_id = 0;
  int question_id = 0;
  bool is_correct = false;
};

struct SRIStaticDataDialogStage {
  int id = 0;
  std::string old_id;  ///< The stage's key.
  std::string title;
  StageType type{};
  // Optional, unlike the `next_stage_id` of an answer, so a stage without a fixed successor can be
  // told from one that leads to id 0.
  std::optional<int> next_stage_id;
  // For example, "3;12" holds the two parameters 3 and 12. What they mean depends on the stage's
  // `type`.
  std::optional<std::string> parameter;  ///< Parameters joined by semicolons.
  std::optional<int> girl_id;            ///< Absent for the common stages.
};

// Quests

struct SRIStaticDataQuestGoal {
  int id = 0;
  // The target that the player's progress is measured against; the progress itself is in the
  // profile.
  int goal_value = 0;
  QuestGoalType type{};
  std::string parameters;
  float skip_cost = 0;
};

struct SRIStaticDataQuestReward {
  int id = 0;
  QuestRewardType type{};
  int count = 0;
  // Two separate members: `parameters` is text, `parameter` a number. Mind the final letter when
  // reading one of them.
  std::string parameters;
  int parameter = 0;
};

struct SRIStaticDataQuest {
  int id = 0;
  std::string title;
  QuestType type{};
  int priority = 0;
  QuestGroup group{};
  // Absent when the quest has no end time, so check it before use.
  std::optional<DateTime> end_time;
  // Separate from `type`, which has a Daily member of its own; nothing in the record ties the two
  // together.
  bool is_daily = false;
  IdMap<SRIStaticDataQuestGoal> goals;
  IdMap<SRIStaticDataQuestReward> rewards;
  bool is_main = false;
};

// The shop and promotions

struct SRIStaticDataShopPackPosition {
  int id = 0;
  // Either id may be absent, so a position can give an item, a girl or both; test each before
  // looking it up.
  std::optional<int> item_id;
  std::optional<int> girl_id;
  int count = 0;
};

struct SRIStaticDataShopPack {
  int id = 0;
  ShopPackType type{};
  ProductType product_type{};
  int discount = 0;  ///< Percent.
  StockType stock_type{};
  std::string price;
  // A price of 4.99 is 499 here, which keeps sums exact where a float would round.
  int int_price = 0;  ///< Hundredths of the currency unit.
  std::string google_play_id;
  std::string app_store_id;
  int profit = 0;  ///< Percent.
  IdMap<SRIStaticDataShopPackPosition> positions;
  bool is_promo = false;
  std::string shop_image_id;
};

struct SRIStaticDataPromoItem {
  // Both ids are optional and independent, so neither may be read on the strength of the other.
  std::optional<int> origin_shop_pack_id;
  std::optional<int> ghost_shop_pack_id;
};

struct SRIStaticDataPromo {
  int id = 0;
  std::string title;
  std::string description;
  std::string image_url;
  int shop_preview_order = 0;
  std::string icon_url;
  float value = 0;
  PromoType type{};
  int priority = 0;
  IdMap<SRIStaticDataPromoItem> promo_positions;
};

struct SRIStaticDataCrosspromoData {
  int id = 0;
  // Value-initialized to 0, which names no title, since ProjectType starts at 1.
  ProjectType project_type{};
  std::string game_resource_id;
  std::string android_project_link;
  std::string ios_project_link;
  std::string icon_resource_id;
  int photo_id = 0;
};

// Events and rewards

struct SRIStaticDataEvent {
  int id = 0;
  std::string title;
  std::string description;
  std::string image_url;
  std::string icon_url;
  int order = 0;
  int priority = 0;
  int drop_item_id = 0;
  int interval = 0;
};

struct SRIStaticDataDailyReward {
  int day = 0;
  int count = 0;
  int parameter = 0;
  // DailyRewardType has its own numbering, in which 0 is hard and 1 is soft currency. Do not cast
  // it to RewardType, where 1 is soft and 2 is hard.
  DailyRewardType type{};
};

struct SRIStaticDataGatchaReward {
  int parameter = 0;
  GatchaRewardType type{};
  int weight = 0;
  bool is_unique = false;
  bool is_surrogate = false;
  bool is_test = false;
};

struct SRIStaticDataResponsePuzzleEventDaylyReward {
  // One record can cover several places: {2, 3} gives the same reward to the second and to the
  // third.
  std::vector<int> place;  ///< The places of the league table that win it.
  int count = 0;
  std::optional<int> parameter;  ///< An item's id, or a girl's for a Girl reward.
  RewardType reward_type{};
  int order = 0;
};

struct SRIStaticDataResponsePuzzleEvent {
  int score_spawn_percent = 0;
  float score_per_hard = 0;
  float score_per_dollars = 0;
  int leaderboard_timeout = 0;
  std::vector<SRIStaticDataResponsePuzzleEventDaylyReward> rewards;
  std::optional<int> girl_id;
  std::optional<int> photo_id;
  float fail_modifier = 0;
};

struct SRIStaticDataDungeonEventLevelUnlockCondition {
  int count = 0;
  int parameter = 0;
  UnlockType type{};
};

struct SRIStaticDataDungeonEventLevelReward {
  int count = 0;
  int parameter = 0;
  // An UnlockType, although it describes a reward; its numbers from 1 to 5 match RewardType kind
  // for kind. The default of 0 names no member of either.
  UnlockType reward_type{};
  int order = 0;
};

struct SRIStaticDataDungeonEventLevel {
  std::string image;
  int global_order = 0;
  int zone_order = 0;
  int score = 0;
  DungeonEventZoneType zone{};
  IdMap<SRIStaticDataDungeonEventLevelUnlockCondition> unlock_conditions;
  IdMap<SRIStaticDataDungeonEventLevelReward> rewards;
};

struct SRIStaticDataDungeonEvent {
  int duration = 0;
  int start_game = 0;
  int start_day = 0;
  int start_hour = 0;
  std::string title;
  std::string description;
  std::string image;
  int zone_drop_item_id = 0;
  float fail_modifier = 0;
  IdMap<SRIStaticDataDungeonEventLevel> levels;
};

struct SRIStaticDataBorrowGirlEvent {
  int id = 0;
  float fail_modifier = 0;
  std::string title;
  std::string description;
  int duration = 0;
  int girl_to_open_id = 0;
  std::vector<int> photos_ids;
};

/// The whole content. Of `main_balance` and `puzzle_event` only the first entry counts.
struct SRIStaticData {
  // Every section is optional, so one that is left out can be told from one that is present but
  // empty. Check for a value before using a map.
  std::optional<IdMap<SRIStaticDataMessage>> message;
  std::optional<IdMap<SRIStaticDataPhoto>> photo;
  std::optional<IdMap<SRIStaticDataGem>> gem;
  std::optional<IdMap<SRIStaticDataFact>> fact;
  std::optional<IdMap<SRIStaticDataSkill>> skill;
  std::optional<IdMap<SRIStaticDataItem>> item;
  std::optional<IdMap<SRIStaticDataZone>> zone;
  std::optional<IdMap<SRIStaticDataGirl>> girl;
  std::optional<IdMap<SRIStaticDataMainBalance>> main_balance;
  std::optional<IdMap<SRIStaticDataPassionLevel>> passion_level;
  std::optional<IdMap<SRIStaticDataQuestion>> question;
  std::optional<IdMap<SRIStaticDataAnswer>> answer;
  std::optional<IdMap<SRIStaticDataDialogStage>> dialog_stage;
  std::optional<IdMap<SRIStaticDataQuest>> quest;
  std::optional<IdMap<SRIStaticDataShopPack>> shop_pack;
  std::optional<IdMap<SRIStaticDataReplica>> replica;
  std::optional<IdMap<SRIStaticDataPromo>> promo;
  std::optional<IdMap<SRIStaticDataEvent>> events;
  std::optional<IdMap<SRIStaticDataDailyReward>> daily_rewards;
  std::optional<IdMap<SRIStaticDataGatchaReward>> gacha_rewards;
  std::optional<IdMap<SRIStaticDataResponsePuzzleEvent>> puzzle_event;
  std::optional<IdMap<SRIStaticDataDungeonEvent>> dungeon_event;
  std::optional<IdMap<SRIStaticDataBorrowGirlEvent>> borrow_girl_event;
  std::optional<IdMap<SRIStaticDataCrosspromoData>> cross_promo;
  // The only section that is a single record and not a map, as a player is in one group.
  std::optional<SRIStaticDataABGroupConfig> ab_group_config;
};

}  // namespace velmora
