#pragma once

#include <functional>
#include <map>

#include "engine/json/Json.h"
#include "localserver/game/Player.h"
#include "wire/Replies.h"
#include "wire/Requests.h"

namespace velmora::localserver {

/// The game's actions by name. Each is a function of the player and the action's payload that checks, then
/// applies, and may return the `response` of a typed reply.
class Actions {
 public:
  /// Holds every action of the game.
  Actions();

  /// Gives the reply's `response`. Throws a Refusal, or a JsonError for a payload of the wrong shape.
  RawJson Run(std::string_view name, Player& player, const RawJson& payload) const;

  std::vector<std::string_view> Names() const;

  template <class Payload, class Response>
  void Add(Response (*action)(Player&, const Payload&)) {
    handlers[Payload::ACTION] = [action](Player& player, const RawJson& payload) {
      if constexpr (std::is_void_v<Response>) {
        action(player, FromJson<Payload>(payload.Text));
        return RawJson();
      } else {
        return RawJson{ToJson(action(player, FromJson<Payload>(payload.Text)))};
      }
    };
  }

  /// For an action without a payload.
  void Add(std::string_view name, void (*action)(Player&));

 private:
  std::map<std::string_view, std::function<RawJson(Player&, const RawJson&)>> handlers;
};

void AddAccountActions(Actions& actions);
void AddMatchActions(Actions& actions);
void AddTalkActions(Actions& actions);
void AddTownActions(Actions& actions);
void AddGirlActions(Actions& actions);
void AddRewardActions(Actions& actions);
void AddEventActions(Actions& actions);

/// Adverts pay for themselves, but nothing proves that one was watched, so all that they give is rationed to
/// one in every pause.
const VideoRewardRules& WatchVideo(Player& player);

/// The store's one operation. It takes no money.
void BuyPack(Player& player, std::string_view productId);

}  // namespace velmora::localserver
