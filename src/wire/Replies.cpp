/*
 * Ties each reply type to its JSON keys. A macro call names a type, the bases whose fields it
 * takes over and the fields it adds itself, so `id`, `error_message` and `diff` are written once
 * and reach the items through `BaseResponseItems`. Payloads come first, then the item that holds
 * one in `response`, then the envelope that holds the items.
 */
#include "wire/Replies.h"

#include "engine/json/DescribeRecord.h"

namespace velmora {

// The codecs of these two records are instantiated in another source file. Without these lines,
// the uses of `diff` and of the static data below could compile them here again.
extern template struct JsonCodec<SRIProfile>;
extern template struct JsonCodec<SRIStaticData>;

VELMORA_JSON_RECORD(ServerBaseResponse, (), (status_code));
VELMORA_JSON_RECORD(BaseResponseItems, (), (id, error_message, diff));

VELMORA_JSON_RECORD(SRIsGetClientVersion, (BaseResponseItems),
                    (client_version, country_code, content_version));
VELMORA_JSON_RECORD(ServerGetClientVersionResponse, (ServerBaseResponse), (items));
VELMORA_JSON_RECORD(SRIsConnect, (BaseResponseItems), (key, is_new_user, player_id, ab_group_id));
VELMORA_JSON_RECORD(ServerConnectResponse, (ServerBaseResponse), (items));
// This reply and the next hold the record itself as an item, without `BaseResponseItems` around
// it, so they have no `error_message` and no `diff`.
VELMORA_JSON_RECORD(ServerStaticDataResponse, (ServerBaseResponse), (items));
VELMORA_JSON_RECORD(ServerProfileResponse, (ServerBaseResponse), (items));

VELMORA_JSON_RECORD(SRIsVoid, (BaseResponseItems), (response, country_code));
VELMORA_JSON_RECORD(ServerVoidResponse, (ServerBaseResponse), (items));

VELMORA_JSON_RECORD(SRICompleteGameReward, (), (item_id, count));
VELMORA_JSON_RECORD(SRICompleteGameMessage, (), (message_id));
VELMORA_JSON_RECORD(SRICompleteGamePhoto, (), (photo_id));
VELMORA_JSON_RECORD(SRICompleteGame, (), (items, soft, messages, photos));
VELMORA_JSON_RECORD(SRIsCompleteGame, (BaseResponseItems), (response));
VELMORA_JSON_RECORD(ServerCompleteGameResponse, (ServerBaseResponse), (items));

VELMORA_JSON_RECORD(SRICompleteDialog, (), (soft));
VELMORA_JSON_RECORD(SRIsCompleteDialog, (BaseResponseItems), (response));
VELMORA_JSON_RECORD(ServerCompleteDialogResponse, (ServerBaseResponse), (items));

// A payload without fields still needs its line, as the item holds it in `response`.
// `ServerRefillGirlEnergyResponse` is a second name for the same reply type and must not get a
// line of its own.
VELMORA_JSON_RECORD(SRIAddEnergy, (), ());
VELMORA_JSON_RECORD(SRIsAddEnergy, (BaseResponseItems), (response));
VELMORA_JSON_RECORD(ServerAddEnergyResponse, (ServerBaseResponse), (items));

VELMORA_JSON_RECORD(SRITakeQuestReward, (), (new_quest_id));
VELMORA_JSON_RECORD(SRIsTakeQuestReward, (BaseResponseItems), (response));
VELMORA_JSON_RECORD(ServerTakeQuestRewardResponse, (ServerBaseResponse), (items));

VELMORA_JSON_RECORD(SRIStartPuzzleEvent, (), ());
VELMORA_JSON_RECORD(SRIsStartPuzzleEvent, (BaseResponseItems), (response));
VELMORA_JSON_RECORD(ServerStartPuzzleEventResponse, (ServerBaseResponse), (items));

VELMORA_JSON_RECORD(SRITakeRewardEvent, (), ());
VELMORA_JSON_RECORD(SRIsTakeRewardEvent, (BaseResponseItems), (response));
VELMORA_JSON_RECORD(ServerTakeRewardResponse, (ServerBaseResponse), (items));

VELMORA_JSON_RECORD(SRIRollGatchaReward, (), (reward_id, photo_id, message_id));
VELMORA_JSON_RECORD(SRIRollGatcha, (), (type, rewards));
VELMORA_JSON_RECORD(SRIsRollGatcha, (BaseResponseItems), (response));
VELMORA_JSON_RECORD(ServerRollGatchaResponse, (ServerBaseResponse), (items));

VELMORA_JSON_RECORD(SRIGetVideoRewardData, (), (reward_type, count));
VELMORA_JSON_RECORD(SRIGetVideoReward, (), (reward));
VELMORA_JSON_RECORD(SRIsGetVideoReward, (BaseResponseItems), (response));
VELMORA_JSON_RECORD(ServerGetVideoRewardResponse, (ServerBaseResponse), (items));

}  // namespace velmora
