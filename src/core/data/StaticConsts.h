/*
 * Holds compile-time values that code across the game shares: resource ids, fixed record ids,
 * prices and score figures, with three lookups over gem and power-up types. Being inline, each
 * constant is one object in the whole program, so a pointer to an id, such as CurrencyIconId
 * returns, stays valid for the entire run. The ids are plain character arrays: convert one to a
 * string before comparing, since == between arrays compares addresses.
 */
#pragma once

#include "engine/base/Math.h"
#include "wire/Enums.h"

/// The values that are fixed in the game rather than sent by the server.
namespace velmora::StaticConsts {

// Map and rating sprites
inline constexpr char DAY_MAP_SPRITE[] = "map_day";
inline constexpr char NIGHT_MAP_SPRITE[] = "map_night";
inline constexpr char HEART_EMPTY[] = "empty_heart";
inline constexpr char HEART_FULL[] = "full_heart";
// Dialogs have heart ids of their own, as they have for stars below, so a change of the artwork
// may concern both pairs.
inline constexpr char HEART_EMPTY_DIALOG[] = "empty_heart_dialog";
inline constexpr char HEART_FULL_DIALOG[] = "full_heart_dialog";
inline constexpr char FILL_UPGRADE_ICON[] = "fill_upgrade_icon";
inline constexpr char EMPTY_UPGRADE_ICON[] = "empty_upgrade_icon";
inline constexpr char STAR_FULL[] = "full_star";
inline constexpr char STAR_EMPTY[] = "empty_star";
inline constexpr char STAR_FULL_DIALOG[] = "full_star_dialog";
inline constexpr char STAR_EMPTY_DIALOG[] = "empty_star_dialog";
inline constexpr char POINT_EMPTY[] = "empty_point";
inline constexpr char POINT_FULL[] = "full_point";

// Currency and energy sprites
inline constexpr char HARD_CURRENCY_RES_ID[] = "crystalls";
inline constexpr char SOFT_CURRENCY_RES_ID[] = "money";
// CurrencyIconId also falls back to this for any currency that is neither soft nor hard.
inline constexpr char ADS_CURRENCY_RES_ID[] = "ads_currency";
// Spelled unlike the `crystalls` of the single icon. Ids are looked up as text, so a spelling can
// change only together with the resource that it names.
inline constexpr char BUNCH_HARD_CURRENCY_RES_ID[] = "bunch_crystals";
inline constexpr char BUNCH_SOFT_CURRENCY_RES_ID[] = "bunch_coins";
inline constexpr char ENERGY_RES_ID[] = "energy_icon";
inline constexpr char OUTFIT_PREVIEW_BACKGROUND_RES_ID[] = "outfit_preview_background";

// Quest icons
inline constexpr char QUEST_DAILY_ICON_RES_ID[] = "quest_daily";
inline constexpr char QUEST_DATE_ICON_RES_ID[] = "quest_date";
inline constexpr char QUEST_SUPER_DATE_ICON_RES_ID[] = "quest_super_date";
inline constexpr char QUEST_UNLOCK_ZONE_ICON_RES_ID[] = "quest_unlock_zone";
inline constexpr char QUEST_OPEN_PHOTO_ICON_RES_ID[] = "quest_open_photo";
inline constexpr char QUEST_OPEN_ANIMATED_PHOTO_ICON_RES_ID[] = "quest_open_animated_photo";
// Also takes the place of a photo or its icon when that sprite is not found; if this one is
// missing too, the caller gets a null picture.
inline constexpr char QUEST_SECRET_REWARD_ICON_RES_ID[] = "quest_secret_reward";
inline constexpr char QUEST_SKILL_UPGRADE_ICON_RES_ID[] = "quest_skill_upgrade";
inline constexpr char QUEST_COMPLETE_ALL_QUESTS_ICON_RES_ID[] = "quest_complete_all_quests";
inline constexpr char QUEST_EVENT_HALLOWEEN_ICON_RES_ID[] = "quest_halloween";
inline constexpr char QUEST_EVENT_CORVALLO_ICON_RES_ID[] = "quest_corvallo";
inline constexpr char QUEST_EVENT_MARISTEL_ICON_RES_ID[] = "quest_maristel";
inline constexpr char QUEST_EVENT_BELCARRO_ICON_RES_ID[] = "quest_belcarro";
inline constexpr char QUEST_DIALOG_ICON_RES_ID[] = "quest_dialog";
inline constexpr char QUEST_GIFTS_ICON_RES_ID[] = "quest_gifts";
inline constexpr char QUEST_ITEMS_ICON_RES_ID[] = "quest_items";
inline constexpr char QUEST_OTHER_ICON_RES_ID[] = "quest_other";
inline constexpr char QUEST_SPEND_HARD_CURRENCY_ICON_RES_ID[] = "quest_spend_hard_currency";
inline constexpr char QUEST_NEW_GIRL_RES_ID[] = "quest_new_girl";

// Ids and keys
inline constexpr int SOFT_CURRENCY_ITEM_ID = 0;
inline constexpr char FIRST_SCENARIO_DIALOG_ID[] = "scenario_start";
// Has to agree with the id in the server's quest list, since a lookup by an id that is not there
// yields null.
inline constexpr int MAIN_DAILY_QUEST_ID = 57;
// Quests and goals are numbered in separate fields, so this equals the quest's id only by value;
// change either one on its own.
inline constexpr int MAIN_DAILY_QUEST_GOAL_ID = 57;
inline constexpr int COMPLETE_ALL_QUESTS_QUEST_ID = 35;

// Balance
inline constexpr int FIRST_GAME_GOAL = 700;
inline constexpr int PASSION_DEFAULT_SCORE_MODIFIER = 75;
inline constexpr int MAX_SUPER_DATE_LEVEL = 4;
inline constexpr int MAX_DATE_LEVEL = 5;
// The suffix counts the sizes from 0, while the enums name them by points: 0 goes with
// PowerUp250Points, 1 with PowerUp500Points and 2 with PowerUp750Points.
inline constexpr int POWER_UP_0_POINTS = 250;
inline constexpr int POWER_UP_1_POINTS = 500;
inline constexpr int POWER_UP_2_POINTS = 750;
inline constexpr int ADS_POWER_UP_POINTS = 100;
inline constexpr int FACEBOOK_REWARD = 3;
inline constexpr int COLLECTABLE_ITEM_COST = 3;
inline constexpr int DIALOG_ENERGY_COST = 1;
inline constexpr int ONE_TIME_GATCHA_ROLL_COST = 9;
// Ten single rolls would cost 90, so the bundle saves 21; keep it below ten times the single price
// if that price changes.
inline constexpr int TEN_TIME_GATCHA_ROLL_COST = 69;
inline constexpr int REFILL_GIRL_ENERGY_PRICE = 100;
// Independent of EnergyRefillCost in ConstsData: changing one leaves the other as it was.
inline constexpr int REFILL_ENERGY_PRICE = 20;
inline constexpr int MATCH_ENERGY_COST = 4;
inline constexpr int FAVORITE_GEM_SCORE_MULTYPLIER = 2;
inline constexpr int UNFAVORITE_GEM_SCORE_MULTYPLIER = 2;

// Timing
inline constexpr float SERVER_SYNC_TIME = 20;

/// The skill that raises a colour gem's score; None for every other gem.
UserSkillType GetUserSkill(GemType gem);
/// The gem that a power-up puts on the board; None for those that put none.
GemType PowerUpTypeToGemType(PowerUpType powerUp);
/// White for all but the four colour gems. Purple is orange.
Color GetSkillColor(GemType gem);

}  // namespace velmora::StaticConsts
