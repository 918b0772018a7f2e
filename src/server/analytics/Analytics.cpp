/*
 * Gives the analytic records their JSON form and the event kinds their text names. A record's line
 * names its bases and then its own members, so the fields of a shared base are listed once for the
 * records built on it. ToAnalyticItem in the header draws on both halves: ToJson turns the record
 * into text by these lists, and AnalyticEventName supplies the type beside it. The lists must
 * follow the structs by hand, so a member renamed or added there has to be changed here too. KIND
 * is in no list, since it travels as the type.
 */
#include "server/analytics/Analytics.h"

#include "engine/base/EnumName.h"
#include "engine/json/DescribeRecord.h"

namespace velmora {

// The member's own name is the text sent, so login gives "login", while register_ loses its
// underscore. Renaming a member therefore changes what the receiver sees.
std::string AnalyticEventName(AnalyticEventType kind) {
  // The language keeps this one word to itself.
  return kind == AnalyticEventType::register_ ? "register" : EnumName(kind);
}

// Described here because ServerAnalyticRequest below names it as a base, and its three members
// have to be known when that request is written.
BOOST_DESCRIBE_STRUCT(ServerBaseRequest, (), (limit, skip, total_count))
VELMORA_JSON_RECORD(ServerAnalyticRequestItem, (), (type, data));
// The name is an alias of ServerRequest for one item type, so this describes that single
// instantiation. A request for another item type needs its own line.
VELMORA_JSON_RECORD(ServerAnalyticRequest, (ServerBaseRequest), (item));
VELMORA_JSON_RECORD(ServerAnalyticResponse, (), (items));

// Empty, but still described, because the events below name it as a base.
VELMORA_JSON_RECORD(BaseAnalyticEvent, (), ());
// The records of the dungeon event inherit title from here and list just what they add, such as
// duration or map.
VELMORA_JSON_RECORD(AnalyticBaseDungeonEventEvent, (BaseAnalyticEvent), (title));
VELMORA_JSON_RECORD(BaseAnalyticLoadingEventData, (BaseAnalyticEvent),
                    (totalSeconds, device, platform, client_version));
// No event in itself: it is the element of rewards in AnalyticTakeQuestRewardData, whose JSON
// needs this description for the nested objects.
VELMORA_JSON_RECORD(AnalyticTakeQuestRewardItemData, (), (type, count, parameters, int_parameter));

VELMORA_JSON_RECORD(AnalyticRegisterData, (BaseAnalyticEvent),
                    (ip, device, platform, nickname, ref_link, client_version, adv_id));
VELMORA_JSON_RECORD(AnalyticLoginData, (BaseAnalyticEvent),
                    (ip, device, platform, client_version, ref_link, nickname, last_version_update_date,
                     match_win_count, launch_app_count, last_login_date, install_date));
VELMORA_JSON_RECORD(AnalyticResetData, (BaseAnalyticEvent), (message));
VELMORA_JSON_RECORD(AnalyticTutorCompleteData, (BaseAnalyticEvent), (tutorial_step));
VELMORA_JSON_RECORD(AnalyticShowUIScreenData, (BaseAnalyticEvent), (screen_name));
// With no fields, this record says everything through its type, show_rate_me.
VELMORA_JSON_RECORD(AnalyticShowRateMeData, (BaseAnalyticEvent), ());
VELMORA_JSON_RECORD(AnalyticSendRateMeData, (BaseAnalyticEvent), (stars));
VELMORA_JSON_RECORD(AnalyticStartMatchData, (BaseAnalyticEvent),
                    (game_type, girl_id, current_date_count, date_level, zone_id, match_id, is_farm, is_first,
                     s_energy));
// The key s_extra_turns_crystalls differs from the s_crystals of other records, so a reader that
// adds up spending has to name both. It must match the struct's member letter for letter.
VELMORA_JSON_RECORD(AnalyticCompleteMatchData, (BaseAnalyticEvent),
                    (is_win, girl_id, game_type, current_date_count, current_win_date_count,
                     current_win_date_without_farm_count, date_level, zone_id, g_soft,
                     s_extra_turns_crystalls, item_id_reward, turn_left_count, score_count, goal_score,
                     n_extra_turns, match_id, is_farm, turns_count, is_first));
VELMORA_JSON_RECORD(AnalyticLeftMatchData, (BaseAnalyticEvent),
                    (match_id, goal_score, score_count, is_win, leave_reason, is_farm));
VELMORA_JSON_RECORD(AnalyticPurchaseExtraTurnsData, (BaseAnalyticEvent),
                    (extra_turns_count, s_crystals, n_extra_turns, match_id));
VELMORA_JSON_RECORD(AnalyticUseItemData, (BaseAnalyticEvent), (match_id, item_id, item_count, for_ads));
VELMORA_JSON_RECORD(AnalyticTalkGirlData, (BaseAnalyticEvent),
                    (girl_id, question_id, answer_id, zone_id, is_correct, g_soft, s_energy));
VELMORA_JSON_RECORD(AnalyticOpenGirlFactData, (BaseAnalyticEvent), (girl_id, fact_id));
VELMORA_JSON_RECORD(AnalyticUnlockGirldData, (BaseAnalyticEvent), (girl_id));
VELMORA_JSON_RECORD(AnalyticUpgradeGirlSkillData, (BaseAnalyticEvent),
                    (girl_id, gem_type, upgrade_level, item_id, item_count, s_crystals, for_crystal));
VELMORA_JSON_RECORD(AnalyticUpgradeUserSkillData, (BaseAnalyticEvent), (skill_id, upgrade_level, s_soft));
VELMORA_JSON_RECORD(AnalyticBuyGiftData, (BaseAnalyticEvent), (gift_id, s_crystals, girl_id));
VELMORA_JSON_RECORD(AnalyticAffectionRewardData, (BaseAnalyticEvent),
                    (girl_id, affection_id, affection_type));
VELMORA_JSON_RECORD(AnalyticGalleryResizeData, (BaseAnalyticEvent),
                    (resize_value, currencies, s_soft, s_crystals));
VELMORA_JSON_RECORD(AnalyticPurchaseItemData, (BaseAnalyticEvent),
                    (item_id, item_count, currency_type, s_soft, s_crystals));
VELMORA_JSON_RECORD(AnalyticBuyEnergyData, (BaseAnalyticEvent), (s_crystals, g_energy));
VELMORA_JSON_RECORD(AnalyticUnlockZoneData, (BaseAnalyticEvent), (zone_id));
VELMORA_JSON_RECORD(AnalyticGetZoneRevenueData, (BaseAnalyticEvent), (zone_id, g_soft));
VELMORA_JSON_RECORD(AnalyticNewQuestData, (BaseAnalyticEvent), (quest_id, n_group, b_is_daily));
VELMORA_JSON_RECORD(AnalyticSkipQuestData, (BaseAnalyticEvent), (quest_id, s_crystals));
VELMORA_JSON_RECORD(AnalyticTakeQuestRewardData, (BaseAnalyticEvent),
                    (quest_id, n_group, b_is_daily, rewards, g_soft, g_crystals));
VELMORA_JSON_RECORD(AnalyticShowAdsData, (BaseAnalyticEvent), (placement));
VELMORA_JSON_RECORD(AnalyticFinishAdsData, (BaseAnalyticEvent), (placement, match_id));
VELMORA_JSON_RECORD(AnalyticGetAdsRewardData, (BaseAnalyticEvent),
                    (g_soft, g_crystals, g_energy, ads_reward_type));
VELMORA_JSON_RECORD(AnalyticUsePromoData, (BaseAnalyticEvent), (promo_name, opened_by, girl_id));
VELMORA_JSON_RECORD(AnalyticCancelPromoData, (BaseAnalyticEvent), (promo_name, girl_id, promo_lifetime));
VELMORA_JSON_RECORD(AnalyticOpenPopupPuzzleEventData, (BaseAnalyticEvent), (str, place, league, title));
VELMORA_JSON_RECORD(AnalyticCrosspromoEvent, (BaseAnalyticEvent), (project, action));
VELMORA_JSON_RECORD(AnalyticStartLoadEventBundle, (AnalyticBaseDungeonEventEvent), ());
VELMORA_JSON_RECORD(AnalyticCompleteLoadEventBundle, (AnalyticBaseDungeonEventEvent), (duration));
VELMORA_JSON_RECORD(AnalyticOpenDungeonEventPopup, (AnalyticBaseDungeonEventEvent), ());
VELMORA_JSON_RECORD(AnalyticStartDungeonEventIntro, (AnalyticBaseDungeonEventEvent), ());
VELMORA_JSON_RECORD(AnalyticCompleteDungeonEventIntro, (AnalyticBaseDungeonEventEvent), ());
VELMORA_JSON_RECORD(AnalyticSwitchMap, (AnalyticBaseDungeonEventEvent), (map));
// This record and the six after it add no fields to the loading base, so their data has the same
// four keys and the type alone tells the steps apart.
VELMORA_JSON_RECORD(AnalyticLoadConfig, (BaseAnalyticLoadingEventData), ());
VELMORA_JSON_RECORD(AnalyticCheckVersion, (BaseAnalyticLoadingEventData), ());
VELMORA_JSON_RECORD(AnalyticConnect, (BaseAnalyticLoadingEventData), ());
VELMORA_JSON_RECORD(AnalyticGetProfile, (BaseAnalyticLoadingEventData), ());
VELMORA_JSON_RECORD(AnalyticLoadingBundles, (BaseAnalyticLoadingEventData), ());
VELMORA_JSON_RECORD(AnalyticLastInitializations, (BaseAnalyticLoadingEventData), ());
VELMORA_JSON_RECORD(AnalyticLoadingComplete, (BaseAnalyticLoadingEventData), ());

VELMORA_JSON_RECORD(AnalyticDeviceData, (), (manufacturer, model));
// Here action_name is a field inside the data. The record has no KIND, so the item's outer type
// stays empty even when this field is set.
VELMORA_JSON_RECORD(AnalyticEventData, (BaseAnalyticEvent), (action_name, data));
VELMORA_JSON_RECORD(AnalyticFinishLoadingResourceData, (BaseAnalyticEvent), ());

}  // namespace velmora
