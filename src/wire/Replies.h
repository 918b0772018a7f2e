// What the server answers: the envelope and the typed replies. Field names are the JSON keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/RawJson.h"
#include "wire/ContentRecords.h"
#include "wire/ProfileRecords.h"

namespace velmora {

// The envelope

struct ServerBaseResponse {
  std::optional<int> status_code;
};

template <class Item>
struct ServerResponse : ServerBaseResponse {
  /// Most actions take an absent list as accepted, and an empty one as refused.
  std::optional<std::vector<Item>> items;
};

struct BaseResponseItems {
  std::optional<int> id;
  std::string error_message;  ///< Empty when the item succeeded.
  std::optional<SRIProfile> diff;
};

template <class Payload>
struct TypedResponseItem : BaseResponseItems {
  std::optional<Payload> response;
};

// Starting up

struct SRIsGetClientVersion : BaseResponseItems {
  std::string client_version;
  std::string country_code;
  std::string content_version;
};

using ServerGetClientVersionResponse = ServerResponse<SRIsGetClientVersion>;

struct SRIsConnect : BaseResponseItems {
  std::string key;  ///< The session key.
  bool is_new_user = false;
  int player_id = 0;
  int ab_group_id = 0;
};

using ServerConnectResponse = ServerResponse<SRIsConnect>;

using ServerStaticDataResponse = ServerResponse<std::optional<SRIStaticData>>;

using ServerProfileResponse = ServerResponse<std::optional<SRIProfile>>;

// Actions

/// The item of every action that has no typed reply.
struct SRIsVoid : BaseResponseItems {
  RawJson response;
  std::string country_code;
};

using ServerVoidResponse = ServerResponse<SRIsVoid>;

struct SRICompleteGameReward {
  int item_id = 0;
  int count = 0;
};

struct SRICompleteGameMessage {
  int message_id = 0;
};

struct SRICompleteGamePhoto {
  int photo_id = 0;
};

/// What a match has won.
struct SRICompleteGame {
  std::optional<std::vector<SRICompleteGameReward>> items;
  float soft = 0;
  std::vector<SRICompleteGameMessage> messages;
  std::vector<SRICompleteGamePhoto> photos;
};

using SRIsCompleteGame = TypedResponseItem<SRICompleteGame>;
using ServerCompleteGameResponse = ServerResponse<SRIsCompleteGame>;

struct SRICompleteDialog {
  int soft = 0;
};

using SRIsCompleteDialog = TypedResponseItem<SRICompleteDialog>;
using ServerCompleteDialogResponse = ServerResponse<SRIsCompleteDialog>;

struct SRIAddEnergy {};

using SRIsAddEnergy = TypedResponseItem<SRIAddEnergy>;
using ServerAddEnergyResponse = ServerResponse<SRIsAddEnergy>;
using ServerRefillGirlEnergyResponse = ServerAddEnergyResponse;

struct SRITakeQuestReward {
  std::optional<int> new_quest_id;  ///< The quest that follows, if one does.
};

using SRIsTakeQuestReward = TypedResponseItem<SRITakeQuestReward>;
using ServerTakeQuestRewardResponse = ServerResponse<SRIsTakeQuestReward>;

struct SRIStartPuzzleEvent {};

using SRIsStartPuzzleEvent = TypedResponseItem<SRIStartPuzzleEvent>;
using ServerStartPuzzleEventResponse = ServerResponse<SRIsStartPuzzleEvent>;

struct SRITakeRewardEvent {};

using SRIsTakeRewardEvent = TypedResponseItem<SRITakeRewardEvent>;
using ServerTakeRewardResponse = ServerResponse<SRIsTakeRewardEvent>;

struct SRIRollGatchaReward {
  int reward_id = 0;
  int photo_id = 0;
  int message_id = 0;
};

struct SRIRollGatcha {
  std::string type;
  std::vector<SRIRollGatchaReward> rewards;
};

using SRIsRollGatcha = TypedResponseItem<SRIRollGatcha>;
using ServerRollGatchaResponse = ServerResponse<SRIsRollGatcha>;

struct SRIGetVideoRewardData {
  int reward_type = 0;
  int count = 0;
};

struct SRIGetVideoReward {
  std::optional<SRIGetVideoRewardData> reward;
};

using SRIsGetVideoReward = TypedResponseItem<SRIGetVideoReward>;
using ServerGetVideoRewardResponse = ServerResponse<SRIsGetVideoReward>;

}  // namespace velmora
