// What the game sends to its server: the envelope, the sign-in and the payload of every action. Field names
// are the JSON keys, and each payload knows its action's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/RawJson.h"

namespace velmora {

// The envelope

/// Every request begins with these paging fields, which the game leaves at 0.
struct ServerBaseRequest {
  int limit = 0;
  int skip = 0;
  int total_count = 0;
};

// Adds one item to the paging fields. The key here is `item` and holds a single value, while a
// reply has `items` and holds a list.
template <class Item>
struct ServerRequest : ServerBaseRequest {
  Item item;
};

struct ServerActionBaseRequest {
  std::string type;  ///< The action's name.
};

struct ServerActionRequestItem : ServerActionBaseRequest {
  // Raw JSON lets one item type carry every payload. The compiler therefore cannot match the two
  // fields, so `type` and `data` have to come from the same payload struct.
  RawJson data;  ///< The JSON of the action's payload, or null when it has none.
};

/// The request of a game action. One type serves them all, so that a server can read the action's name before
/// it knows which payload to expect.
using ServerActionRequest = ServerRequest<ServerActionRequestItem>;

/// The one action whose item has no `data` at all.
using ServerStartPuzzleEventRequest = ServerRequest<ServerActionBaseRequest>;

/// The names of the actions that have no payload.
inline constexpr std::string_view RESET_PROGRESS_ACTION = "reset_progress";
inline constexpr std::string_view TAKE_FACEBOOK_REWARD_ACTION = "take_facebook_reward";
inline constexpr std::string_view REFILL_ENERGY_ACTION = "refill_energy";
// Goes out in a `ServerStartPuzzleEventRequest`, while the three names above go out in a
// `ServerActionRequest` whose `data` is null.
inline constexpr std::string_view START_PUZZLE_EVENT_ACTION = "start_puzzle_event";

// Signing in

struct ServerConnectRequestData {
  std::string login;
  std::string password;
  std::string event_device;
  std::string event_platform;
  std::string event_nickname;
  // Optional, unlike the strings around it, so having no link can be told from having an empty
  // one.
  std::optional<std::string> event_ref_link;
  std::string event_client_version;
  std::string adv_id;
};

// The type that `ServerConnectRequest` sends, base fields included. It has no `ACTION`, since
// signing in is not a game action and its item has no `type`.
struct ServerConnectRequestDataHendari : ServerConnectRequestData {
  std::string hendari_id;
  // This name and the next are JSON keys, so renaming them to fit their contents would change the
  // request. The code that fills them has to put the secret in the first and the token in the
  // second.
  std::string oauth_token;   ///< Despite its name, the token secret.
  std::string oauth_secret;  ///< Despite its name, the token.
  std::string client_type;
  bool release = false;
};

using ServerConnectRequest = ServerRequest<ServerConnectRequestDataHendari>;

// The account

struct ServerUpdateOneSignalIdRequestData {
  // Static, so it is no field of the payload and takes no room in it. This text goes into the
  // item's `type`; the struct's own name does not reach the server.
  static constexpr std::string_view ACTION = "update_one_signal_id";
  std::string one_signal_id;
};

struct ServerUpdateNicknameRequestData {
  static constexpr std::string_view ACTION = "update_nickname";
  std::string nickname;
};

struct ServerLinkGPRequestData {
  static constexpr std::string_view ACTION = "link_google_play";
  // An `int` and not a `bool`, so the JSON holds the number 0 rather than `false`.
  int rewrite = 0;
  std::string google_play_id;
};

struct ServerSendEmailRequestData {
  static constexpr std::string_view ACTION = "send_email";
  std::string subject;
  std::string body;
};

struct ServerCompleteChangeShowRateUsRequestData {
  static constexpr std::string_view ACTION = "update_rate_us_show_time";
  bool hide = false;
};

// Matches, dialogs and zones

struct ServerStartGameRequestData {
  static constexpr std::string_view ACTION = "start_game";
  // Has the same key and type in the start, extra-turns and completion requests, for ordinary
  // matches and dungeon ones alike.
  std::string match_id;
};

struct ServerCompleteGameRequestData {
  static constexpr std::string_view ACTION = "complete_game";
  int girl_id = 0;
  int zone_id = 0;
  bool is_win = false;
  bool is_super_dating = false;
  std::string match_id;
  int puzzle_score = 0;
};

struct ServerBuyExtraTurnsRequestData {
  static constexpr std::string_view ACTION = "buy_extra_turns";
  // It is 0 for the first purchase in a match, 1 for the second and 2 for the third, so it has to
  // be read before the new purchase is counted.
  int power = 0;  ///< How often extra moves were bought before in this match.
  int girl_id = 0;
  std::string match_id;
};

struct ServerUseItemRequestData {
  static constexpr std::string_view ACTION = "use_item";
  int item_id = 0;
  int count = 0;
  int girl_id = 0;
};

struct ServerPurchaseItemRequestData {
  static constexpr std::string_view ACTION = "purchase_item";
  int item_id = 0;
  int count = 0;
};

struct ServerAddAdditionalCurrencyForWinAndAdsRequesData {
  static constexpr std::string_view ACTION = "add_additional_currency_for_win_and_ads";
  int count = 0;
};

struct ServerStartDialogRequestData {
  static constexpr std::string_view ACTION = "start_dialog";
  int girl_id = 0;
};

struct ServerCompleteDialogRequestData {
  static constexpr std::string_view ACTION = "complete_dialog";
  int girl_id = 0;
  bool is_correct = false;
  bool is_fact = false;
  int question_id = 0;
  int answer_id = 0;
};

struct ServerOpenGirlFactRequestData {
  static constexpr std::string_view ACTION = "open_girl_fact";
  int girl_id = 0;
  int fact_id = 0;
};

struct ServerCompleteGirlStartDialogRequestData {
  static constexpr std::string_view ACTION = "complete_girl_start_dialog";
  int girl_id = 0;
};

struct ServerGetZoneRevenueRequestData {
  static constexpr std::string_view ACTION = "get_zone_revenue";
  int zone_id = 0;
};

struct ServerUnlockZoneRequestData {
  static constexpr std::string_view ACTION = "unlock_zone";
  int zone_id = 0;
};

struct ServerUpdateGirlZoneRequestData {
  static constexpr std::string_view ACTION = "update_girl_zone";
  int girl_id = 0;
  int zone_id = 0;
};

struct ServerCompleteTutorialStepRequestData {
  static constexpr std::string_view ACTION = "complete_tutorial_step";
  int tutorial_step_id = 0;
};

struct ServerAddEnergyRequestData {
  static constexpr std::string_view ACTION = "add_energy";
  int value = 0;
};

// Girls, items and quests. `is_force` means paid with crystals instead of the items or the progress asked
// for.

struct ServerRefillGirlEnergyRequestData {
  static constexpr std::string_view ACTION = "refill_girl_energy";
  int girl_id = 0;
  bool is_ads = false;
};

struct ServerSetPhavoritePhotoRequestData {
  static constexpr std::string_view ACTION = "set_favorite_photo";
  int photo_id = 0;
};

struct ServerUpdateGallerySizeRequestData {
  static constexpr std::string_view ACTION = "update_gallery_size";
  // The size alone tells the server which gallery pack is bought; the price and currency are not
  // sent. With the sizes 2, 5 and 20 in `GALLERY_PACKS`, a 5 can only mean the pack for 9 hard
  // currency. Two packs of one size could not be told apart.
  std::optional<int> size;
};

struct ServerUpgradeUserSkillRequestData {
  static constexpr std::string_view ACTION = "upgrade_user_skill";
  int skill_id = 0;
};

struct ServerUpgradeGirlSkillRequestData {
  static constexpr std::string_view ACTION = "upgrade_girl_skill";
  int girl_id = 0;
  int gem_id = 0;
  bool is_force = false;
};

struct ServerUnlockGirlRequestData {
  static constexpr std::string_view ACTION = "unlock_girl";
  int girl_id = 0;
};

struct ServerUnlockGirlGiftRequestData {
  static constexpr std::string_view ACTION = "unlock_girl_gift";
  int girl_id = 0;
  int gift_id = 0;
  bool is_owned = false;
};

struct ServerOpenGirlSuperGameRequestData {
  static constexpr std::string_view ACTION = "open_girl_super_game";
  int girl_id = 0;
  int item_id = 0;
  bool is_force = false;
};

struct ServerSaveOutfitRequestData {
  static constexpr std::string_view ACTION = "save_outfit";
  int girl_id = 0;
  // The profile's `current_outfit_id` holds the outfit's key and not its item's id, so it cannot
  // be assumed to match this field.
  int item_id = 0;
};

struct ServerTakeAffectionRewardRequestData {
  static constexpr std::string_view ACTION = "take_affection_reward";
  int affection_id = 0;
};

struct ServerUpdateQuestGoalRequestData {
  static constexpr std::string_view ACTION = "update_quest_goal";
  int goal_id = 0;
  // A goal that goes from 3 to 5 sends 2. Sending 5 would report five new steps, so each growth
  // has to be reported once and by its difference.
  int goal_progress = 0;  ///< How much the progress has just grown, never the total.
};

struct ServerTakeQuestRewardRequestData {
  static constexpr std::string_view ACTION = "take_quest_reward";
  int quest_id = 0;
  bool is_force = false;
};

// Events, promotions and rewards

struct ServerTakeRewardRequestData {
  static constexpr std::string_view ACTION = "take_reward";
  int reward_id = 0;
};

struct ServerUpdatePromoRequestData {
  static constexpr std::string_view ACTION = "update_promo";
  int current_promo_id = 0;
  bool hide = false;
};

struct ServerHidePromoData {
  static constexpr std::string_view ACTION = "hide_promo_popup";
  int promo_id = 0;
};

// Has no fields, yet is a type and not one of the name constants above, so code that reads
// `ACTION` from a payload type can handle it like the rest.
struct ServerHideEventData {
  static constexpr std::string_view ACTION = "hide_event_popup";
};

struct ServerTakeDailyRewardRequestData {
  static constexpr std::string_view ACTION = "take_daily_reward";
  bool is_doubled = false;

  // Gives the JSON key for a member's name. The key `double` is a C++ keyword and cannot name a
  // member, so `is_doubled` is translated here, and any other name comes back unchanged. The
  // comparison is by text: if the member is renamed without changing this literal, the new name
  // itself becomes the key and `double` is no longer sent.
  static constexpr std::string_view JsonKey(std::string_view field) {
    return field == "is_doubled" ? "double" : field;
  }
};

struct ServerRollGatchaRequestData {
  static constexpr std::string_view ACTION = "roll_gacha";
  int times = 0;
  bool is_force = false;
  bool is_test = false;
};

struct ServerGetVideoRewardRequestData {
  static constexpr std::string_view ACTION = "take_video_reward";
  int reward_group = 0;
};

struct ServerCompleteCrosspromoRequestData {
  static constexpr std::string_view ACTION = "complete_cross_promo_game";
  int project_type = 0;
};

struct ServerStartDungeonEventRequestData {
  static constexpr std::string_view ACTION = "start_dungeon_event";
  int event_id = 0;
};

struct ServerStartDungeonEventGameRequestData {
  static constexpr std::string_view ACTION = "start_dungeon_event_game";
  int event_id = 0;
  int level_id = 0;
  std::string match_id;
};

// Unlike `complete_game`, it names an event and a level instead of a girl and a zone, and sends
// the goal beside the score reached.
struct ServerCompleteDungeonEventGameRequestData {
  static constexpr std::string_view ACTION = "complete_dungeon_event_game";
  int event_id = 0;
  int level_id = 0;
  std::string match_id;
  bool is_win = false;
  int score_count = 0;
  int goal_score = 0;
  int s_extra_turns_crystals = 0;
  int n_extra_turns = 0;
  int turn_left_count = 0;
};

struct ServerUnlockDungeonEventLevelPartRequestData {
  static constexpr std::string_view ACTION = "unlock_dungeon_level_part";
  int event_id = 0;
  int level_id = 0;
  int part_id = 0;
  bool is_force = false;
};

// Besides the `power` that `buy_extra_turns` also has, it holds both `extra_turns_count` and
// `n_extra_turns`. They are separate keys: filling one does not fill the other, and one left alone
// is sent as 0.
struct ServerDungeonEventBuyExtraTurnsRequestData {
  static constexpr std::string_view ACTION = "dungeon_event_buy_extra_turns";
  int event_id = 0;
  int level_id = 0;
  int location_id = 0;
  int extra_turns_count = 0;
  int s_crystals = 0;
  int n_extra_turns = 0;
  std::string match_id;
  int power = 0;
};

}  // namespace velmora
