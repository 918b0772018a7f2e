/*
 * Ties each request type to the JSON keys it is sent under. An action's payload becomes the `data`
 * of a `ServerActionRequestItem`, whose `type` holds the payload's `ACTION`, and that item goes
 * into the `ServerActionRequest` envelope. Signing in and the store put their own data straight
 * into an envelope instead. The field lists are written out by hand, so a field added to a struct
 * has to be named here too.
 */
#include "wire/Requests.h"

#include "engine/json/DescribeRecord.h"
#include "wire/Store.h"

namespace velmora {

VELMORA_JSON_RECORD(ServerBaseRequest, (), (limit, skip, total_count));
VELMORA_JSON_RECORD(ServerActionBaseRequest, (), (type));
VELMORA_JSON_RECORD(ServerActionRequestItem, (ServerActionBaseRequest), (data));
VELMORA_JSON_RECORD(ServerActionRequest, (ServerBaseRequest), (item));
// Its item is the bare `ServerActionBaseRequest`, so the JSON has a `type` but no `data` key.
VELMORA_JSON_RECORD(ServerStartPuzzleEventRequest, (ServerBaseRequest), (item));

VELMORA_JSON_RECORD(ServerConnectRequestData, (),
                    (login, password, event_device, event_platform, event_nickname, event_ref_link,
                     event_client_version, adv_id));
// The eight fields of the sign-in data come along through the base list, so only the five added
// ones are named.
VELMORA_JSON_RECORD(ServerConnectRequestDataHendari, (ServerConnectRequestData),
                    (hendari_id, oauth_token, oauth_secret, client_type, release));
VELMORA_JSON_RECORD(ServerConnectRequest, (ServerBaseRequest), (item));

// Declared in `wire/Store.h`, which is why that header is included here. It has no `ACTION`, since
// a purchase goes to `STORE_PATH` and not through the action envelope.
VELMORA_JSON_RECORD(ServerStoreRequestData, (), (product_id));
VELMORA_JSON_RECORD(ServerStoreRequest, (ServerBaseRequest), (item));

// `ACTION` is left out of this list and those below because it is no part of the payload: the name
// travels beside it, in the item's `type`.
VELMORA_JSON_RECORD(ServerUpdateOneSignalIdRequestData, (), (one_signal_id));
VELMORA_JSON_RECORD(ServerUpdateNicknameRequestData, (), (nickname));
VELMORA_JSON_RECORD(ServerLinkGPRequestData, (), (rewrite, google_play_id));
VELMORA_JSON_RECORD(ServerSendEmailRequestData, (), (subject, body));
VELMORA_JSON_RECORD(ServerCompleteChangeShowRateUsRequestData, (), (hide));

VELMORA_JSON_RECORD(ServerStartGameRequestData, (), (match_id));
VELMORA_JSON_RECORD(ServerCompleteGameRequestData, (),
                    (girl_id, zone_id, is_win, is_super_dating, match_id, puzzle_score));
VELMORA_JSON_RECORD(ServerBuyExtraTurnsRequestData, (), (power, girl_id, match_id));
VELMORA_JSON_RECORD(ServerUseItemRequestData, (), (item_id, count, girl_id));
VELMORA_JSON_RECORD(ServerPurchaseItemRequestData, (), (item_id, count));
VELMORA_JSON_RECORD(ServerAddAdditionalCurrencyForWinAndAdsRequesData, (), (count));
VELMORA_JSON_RECORD(ServerStartDialogRequestData, (), (girl_id));
VELMORA_JSON_RECORD(ServerCompleteDialogRequestData, (),
                    (girl_id, is_correct, is_fact, question_id, answer_id));
VELMORA_JSON_RECORD(ServerOpenGirlFactRequestData, (), (girl_id, fact_id));
VELMORA_JSON_RECORD(ServerCompleteGirlStartDialogRequestData, (), (girl_id));
VELMORA_JSON_RECORD(ServerGetZoneRevenueRequestData, (), (zone_id));
VELMORA_JSON_RECORD(ServerUnlockZoneRequestData, (), (zone_id));
VELMORA_JSON_RECORD(ServerUpdateGirlZoneRequestData, (), (girl_id, zone_id));
VELMORA_JSON_RECORD(ServerCompleteTutorialStepRequestData, (), (tutorial_step_id));
VELMORA_JSON_RECORD(ServerAddEnergyRequestData, (), (value));

VELMORA_JSON_RECORD(ServerRefillGirlEnergyRequestData, (), (girl_id, is_ads));
VELMORA_JSON_RECORD(ServerSetPhavoritePhotoRequestData, (), (photo_id));
VELMORA_JSON_RECORD(ServerUpdateGallerySizeRequestData, (), (size));
VELMORA_JSON_RECORD(ServerUpgradeUserSkillRequestData, (), (skill_id));
VELMORA_JSON_RECORD(ServerUpgradeGirlSkillRequestData, (), (girl_id, gem_id, is_force));
VELMORA_JSON_RECORD(ServerUnlockGirlRequestData, (), (girl_id));
VELMORA_JSON_RECORD(ServerUnlockGirlGiftRequestData, (), (girl_id, gift_id, is_owned));
VELMORA_JSON_RECORD(ServerOpenGirlSuperGameRequestData, (), (girl_id, item_id, is_force));
VELMORA_JSON_RECORD(ServerSaveOutfitRequestData, (), (girl_id, item_id));
VELMORA_JSON_RECORD(ServerTakeAffectionRewardRequestData, (), (affection_id));
VELMORA_JSON_RECORD(ServerUpdateQuestGoalRequestData, (), (goal_id, goal_progress));
VELMORA_JSON_RECORD(ServerTakeQuestRewardRequestData, (), (quest_id, is_force));

VELMORA_JSON_RECORD(ServerTakeRewardRequestData, (), (reward_id));
VELMORA_JSON_RECORD(ServerUpdatePromoRequestData, (), (current_promo_id, hide));
VELMORA_JSON_RECORD(ServerHidePromoData, (), (promo_id));
// There are no keys to list, but the type needs its description to be written as a payload like
// the others.
VELMORA_JSON_RECORD(ServerHideEventData, (), ());
// The list takes the member's name, and the type's own `JsonKey` turns it into the key `double`.
// Writing `double` here would not compile, as there is no such member.
VELMORA_JSON_RECORD(ServerTakeDailyRewardRequestData, (), (is_doubled));
VELMORA_JSON_RECORD(ServerRollGatchaRequestData, (), (times, is_force, is_test));
VELMORA_JSON_RECORD(ServerGetVideoRewardRequestData, (), (reward_group));
VELMORA_JSON_RECORD(ServerCompleteCrosspromoRequestData, (), (project_type));
VELMORA_JSON_RECORD(ServerStartDungeonEventRequestData, (), (event_id));
VELMORA_JSON_RECORD(ServerStartDungeonEventGameRequestData, (), (event_id, level_id, match_id));
// These names are members and keys at once, so renaming a member for clarity would change what the
// server receives.
VELMORA_JSON_RECORD(ServerCompleteDungeonEventGameRequestData, (),
                    (event_id, level_id, match_id, is_win, score_count, goal_score, s_extra_turns_crystals,
                     n_extra_turns, turn_left_count));
VELMORA_JSON_RECORD(ServerUnlockDungeonEventLevelPartRequestData, (),
                    (event_id, level_id, part_id, is_force));
VELMORA_JSON_RECORD(ServerDungeonEventBuyExtraTurnsRequestData, (),
                    (event_id, level_id, location_id, extra_turns_count, s_crystals, n_extra_turns, match_id,
                     power));

}  // namespace velmora
