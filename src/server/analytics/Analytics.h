// What the game reports about the player's doings. Field names are the JSON keys, and each record knows its
// kind. A field that begins with "s_" is an amount spent, one with "g_" an amount gained.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/json/Json.h"
#include "wire/Requests.h"

namespace velmora {

/// Travels as the member's name.
enum class AnalyticEventType {
  // The values are written out and have gaps, at 3 and 4, at 37 and 38, and at 57. ToAnalyticItem
  // sends the name, so the number does not enter the message but a renamed member changes it.
  register_ = 1,
  login = 2,
  tutor_complete = 5,
  start_match = 6,
  complete_match = 7,
  open_girl_fact = 8,
  upgrade_user_skill = 9,
  upgrade_girl_skill = 10,
  show_ui_screen = 11,
  talk_girl = 12,
  get_zone_revenue = 13,
  purchase_item = 14,
  unlock_super_date = 15,
  gallery_resize = 16,
  purchase_extra_turns = 17,
  reset = 18,
  unlock_zone = 19,
  buy_energy = 20,
  new_quest = 21,
  take_quest_reward = 22,
  unlock_girl = 23,
  buy_gift = 24,
  show_ads = 25,
  get_ads_reward = 26,
  unlock_part_of_super_date = 27,
  show_rate_me = 28,
  send_rate_me = 29,
  use_promo = 30,
  cancel_promo = 31,
  affection_reward = 32,
  skip_quest = 33,
  take_daily_reward = 34,
  refill_girl_energy = 35,
  roll_gacha = 36,
  finish_ads = 39,
  use_item = 40,
  left_match = 41,
  open_popup_event = 42,
  facebook_reward = 43,
  loading_load_config = 44,
  loading_check_version = 45,
  loading_connecting = 46,
  loading_get_profile = 47,
  loading_bundles = 48,
  // This spelling is the text that goes out as the type; a changed spelling would reach the
  // receiver as another kind.
  loading_last_intializations = 49,
  loading_complete = 50,
  start_event_bundle = 51,
  complete_event_bundle = 52,
  open_dungeon_popup_event = 53,
  start_intro = 54,
  complete_intro = 55,
  switch_map = 56,
  crosspromo = 58
};

std::string AnalyticEventName(AnalyticEventType kind);

// Marks a record as an event and gives it no data. Nothing here is virtual, so a record must be
// passed as its own type: through a reference to this base, ToAnalyticItem would see neither KIND
// nor the fields.
struct BaseAnalyticEvent {};

// The record is JSON inside JSON: data is a string that the receiver has to parse a second time,
// after the item itself. A new kind of record therefore needs no change to this struct.
struct ServerAnalyticRequestItem {
  std::optional<std::string> type;
  std::string data;  ///< The record's JSON, as a text.
};

using ServerAnalyticRequest = ServerRequest<ServerAnalyticRequestItem>;

struct ServerAnalyticResponse {
  // The elements are kept as raw JSON, so no record type is needed to read the reply.
  std::vector<RawJson> items;
};

/// A record as it travels. One without a kind has no type.
template <class Record>
ServerAnalyticRequestItem ToAnalyticItem(const Record& record) {
  // ToJson works on the static type Record, which needs a description such as those in
  // Analytics.cpp. Setting data alone leaves type empty.
  ServerAnalyticRequestItem item{.data = ToJson(record)};
  // Whether Record has a KIND is settled at compile time, and the assignment is dropped for a type
  // without one, which would not compile otherwise. AnalyticSendRateMeData with 4 stars gives the
  // type send_rate_me and a data text that holds stars as 4; AnalyticDeviceData gives data alone.
  if constexpr (requires { Record::KIND; }) item.type = AnalyticEventName(Record::KIND);
  return item;
}

// The account and the interface

struct AnalyticRegisterData : BaseAnalyticEvent {
  // A static member is no part of the record's value: it takes no space in it, needs no place in
  // an initializer, and is what ToAnalyticItem looks for. The same holds for KIND in the records
  // below.
  static constexpr auto KIND = AnalyticEventType::register_;
  std::string ip;
  std::string device;
  std::string platform;
  std::string nickname;
  std::string ref_link;
  std::string client_version;
  std::string adv_id;
};

struct AnalyticLoginData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::login;
  std::string ip;
  std::string device;
  std::string platform;
  std::string client_version;
  std::string ref_link;
  std::string nickname;
  DateTime last_version_update_date;
  int match_win_count = 0;
  int launch_app_count = 0;
  DateTime last_login_date;
  DateTime install_date;
};

struct AnalyticResetData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::reset;
  std::string message;
};

struct AnalyticTutorCompleteData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::tutor_complete;
  int tutorial_step = 0;
};

struct AnalyticShowUIScreenData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::show_ui_screen;
  std::string screen_name;
};

struct AnalyticShowRateMeData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::show_rate_me;
};

struct AnalyticSendRateMeData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::send_rate_me;
  int stars = 0;
};

// Matches

struct AnalyticStartMatchData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::start_match;
  // StartMatchRecord puts 1 here for a super date and 0 for any other mode.
  int game_type = 0;
  int girl_id = 0;
  int current_date_count = 0;
  // Has to be read together with game_type, since the number comes from the girl's super date
  // counter or from her ordinary one. It stays 0 without a selected girl.
  int date_level = 0;
  int zone_id = 0;
  std::string match_id;
  // True when the girl already stands at the highest level of this kind of date; StartMatchRecord
  // leaves it false for a FirstGame.
  bool is_farm = false;
  bool is_first = false;
  int s_energy = 0;
};

struct AnalyticCompleteMatchData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::complete_match;
  bool is_win = false;
  int girl_id = 0;
  int game_type = 0;
  int current_date_count = 0;
  int current_win_date_count = 0;
  int current_win_date_without_farm_count = 0;
  int date_level = 0;
  int zone_id = 0;
  int g_soft = 0;
  int s_extra_turns_crystalls = 0;
  int item_id_reward = 0;
  int turn_left_count = 0;
  int score_count = 0;
  int goal_score = 0;
  int n_extra_turns = 0;
  // The same key occurs in the records for starting and leaving a match, buying turns, using an
  // item and finishing an ad, so equal values tie the events of one match together.
  std::string match_id;
  bool is_farm = false;
  int turns_count = 0;
  bool is_first = false;
};

struct AnalyticLeftMatchData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::left_match;
  std::string match_id;
  int goal_score = 0;
  int score_count = 0;
  bool is_win = false;
  int leave_reason = 0;
  bool is_farm = false;
};

struct AnalyticPurchaseExtraTurnsData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::purchase_extra_turns;
  int extra_turns_count = 0;
  int s_crystals = 0;
  int n_extra_turns = 0;
  std::string match_id;
};

struct AnalyticUseItemData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::use_item;
  std::string match_id;
  int item_id = 0;
  int item_count = 0;
  // NewServerManager::UseItem sets this from the item's currency: true when CostCurrencyType is
  // Ads.
  bool for_ads = false;
};

// Girls, zones and purchases

struct AnalyticTalkGirlData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::talk_girl;
  int girl_id = 0;
  // Optional, so that a talk without a question differs from one with question 0.
  std::optional<int> question_id;
  int answer_id = 0;
  int zone_id = 0;
  bool is_correct = false;
  int g_soft = 0;
  int s_energy = 0;
};

struct AnalyticOpenGirlFactData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::open_girl_fact;
  int girl_id = 0;
  int fact_id = 0;
};

struct AnalyticUnlockGirldData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::unlock_girl;
  int girl_id = 0;
};

struct AnalyticUpgradeGirlSkillData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::upgrade_girl_skill;
  int girl_id = 0;
  int gem_type = 0;
  int upgrade_level = 0;
  int item_id = 0;
  int item_count = 0;
  int s_crystals = 0;
  bool for_crystal = false;
};

struct AnalyticUpgradeUserSkillData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::upgrade_user_skill;
  int skill_id = 0;
  int upgrade_level = 0;
  int s_soft = 0;
};

struct AnalyticBuyGiftData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::buy_gift;
  int gift_id = 0;
  int s_crystals = 0;
  int girl_id = 0;
};

struct AnalyticAffectionRewardData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::affection_reward;
  int girl_id = 0;
  int affection_id = 0;
  std::string affection_type;
};

struct AnalyticGalleryResizeData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::gallery_resize;
  int resize_value = 0;
  std::string currencies;
  int s_soft = 0;
  int s_crystals = 0;
};

struct AnalyticPurchaseItemData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::purchase_item;
  int item_id = 0;
  int item_count = 0;
  int currency_type = 0;
  int s_soft = 0;
  int s_crystals = 0;
};

struct AnalyticBuyEnergyData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::buy_energy;
  int s_crystals = 0;
  int g_energy = 0;
};

struct AnalyticUnlockZoneData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::unlock_zone;
  int zone_id = 0;
};

struct AnalyticGetZoneRevenueData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::get_zone_revenue;
  int zone_id = 0;
  int g_soft = 0;
};

// Quests

struct AnalyticNewQuestData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::new_quest;
  int quest_id = 0;
  int n_group = 0;
  bool b_is_daily = false;
};

struct AnalyticSkipQuestData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::skip_quest;
  int quest_id = 0;
  int s_crystals = 0;
};

// A part of AnalyticTakeQuestRewardData and no event: it has neither the base nor a KIND, so
// ToAnalyticItem would give it no type.
struct AnalyticTakeQuestRewardItemData {
  std::string type;
  int count = 0;
  std::string parameters;
  int int_parameter = 0;
};

struct AnalyticTakeQuestRewardData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::take_quest_reward;
  int quest_id = 0;
  int n_group = 0;
  bool b_is_daily = false;
  std::vector<AnalyticTakeQuestRewardItemData> rewards;
  int g_soft = 0;
  int g_crystals = 0;
};

// Offers and events

struct AnalyticShowAdsData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::show_ads;
  std::string placement;
};

struct AnalyticFinishAdsData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::finish_ads;
  std::string placement;
  std::string match_id;
};

struct AnalyticGetAdsRewardData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::get_ads_reward;
  int g_soft = 0;
  int g_crystals = 0;
  int g_energy = 0;
  std::string ads_reward_type;
};

struct AnalyticUsePromoData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::use_promo;
  std::string promo_name;
  std::string opened_by;
  int girl_id = 0;
};

struct AnalyticCancelPromoData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::cancel_promo;
  std::string promo_name;
  int girl_id = 0;
  float promo_lifetime = 0;
};

struct AnalyticOpenPopupPuzzleEventData : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::open_popup_event;
  int str = 0;
  int place = 0;
  std::string league;
  std::string title;
};

struct AnalyticCrosspromoEvent : BaseAnalyticEvent {
  static constexpr auto KIND = AnalyticEventType::crosspromo;
  enum class ActionType { OPENED = 0, COMPLETED = 1 };
  std::string project;
  // The empty braces give the value 0, so an action that is not set reads as OPENED.
  ActionType action{};
};

// The dungeon event: `AnalyticStartDungeonEventIntro{{.title = event->Title}}`

struct AnalyticBaseDungeonEventEvent : BaseAnalyticEvent {
  /// None for an event that the content does not hold.
  std::optional<std::string> title;
};

struct AnalyticStartLoadEventBundle : AnalyticBaseDungeonEventEvent {
  static constexpr auto KIND = AnalyticEventType::start_event_bundle;
};

struct AnalyticCompleteLoadEventBundle : AnalyticBaseDungeonEventEvent {
  static constexpr auto KIND = AnalyticEventType::complete_event_bundle;
  // The title belongs to the base, so it takes inner braces and the record's own field follows
  // them: AnalyticCompleteLoadEventBundle{{.title = title}, duration}. AnalyticSwitchMap is filled
  // in the same way with its map.
  std::string duration;
};

struct AnalyticOpenDungeonEventPopup : AnalyticBaseDungeonEventEvent {
  static constexpr auto KIND = AnalyticEventType::open_dungeon_popup_event;
};

struct AnalyticStartDungeonEventIntro : AnalyticBaseDungeonEventEvent {
  static constexpr auto KIND = AnalyticEventType::start_intro;
};

struct AnalyticCompleteDungeonEventIntro : AnalyticBaseDungeonEventEvent {
  static constexpr auto KIND = AnalyticEventType::complete_intro;
};

struct AnalyticSwitchMap : AnalyticBaseDungeonEventEvent {
  static constexpr auto KIND = AnalyticEventType::switch_map;
  std::string map;
};

// The steps of the start-up

struct BaseAnalyticLoadingEventData : BaseAnalyticEvent {
  int totalSeconds = 0;  ///< Since the step before.
  // The device, platform and version are repeated in the record of each step, so one step can be
  // read without the others.
  std::string device;
  std::string platform;
  std::string client_version;
};

// KIND alone tells the step. The seven loading types share the fields of their base, which takes
// inner braces when one is built, as in AnalyticLoadConfig{{.totalSeconds = 3}}.
struct AnalyticLoadConfig : BaseAnalyticLoadingEventData {
  static constexpr auto KIND = AnalyticEventType::loading_load_config;
};

struct AnalyticCheckVersion : BaseAnalyticLoadingEventData {
  static constexpr auto KIND = AnalyticEventType::loading_check_version;
};

struct AnalyticConnect : BaseAnalyticLoadingEventData {
  static constexpr auto KIND = AnalyticEventType::loading_connecting;
};

struct AnalyticGetProfile : BaseAnalyticLoadingEventData {
  static constexpr auto KIND = AnalyticEventType::loading_get_profile;
};

struct AnalyticLoadingBundles : BaseAnalyticLoadingEventData {
  static constexpr auto KIND = AnalyticEventType::loading_bundles;
};

struct AnalyticLastInitializations : BaseAnalyticLoadingEventData {
  static constexpr auto KIND = AnalyticEventType::loading_last_intializations;
};

struct AnalyticLoadingComplete : BaseAnalyticLoadingEventData {
  static constexpr auto KIND = AnalyticEventType::loading_complete;
};

// Records without a kind

struct AnalyticDeviceData {
  // The struct lacks the event base. ToAnalyticItem accepts it all the same, as it asks for no
  // base, and leaves the type empty.
  std::string manufacturer;
  std::string model;
};

// Names its event by a value set at run time and not by its C++ type, so one struct can stand for
// any of the kinds, with the details as text in data.
struct AnalyticEventData : BaseAnalyticEvent {
  // The default is 0, which no member of the enum has, since they begin at 1. A sender has to set
  // the field for it to name an event.
  AnalyticEventType action_name{};
  std::string data;
};

// Has neither fields nor a KIND, so an item made from it has no type and its data names no values.
struct AnalyticFinishLoadingResourceData : BaseAnalyticEvent {};

}  // namespace velmora
