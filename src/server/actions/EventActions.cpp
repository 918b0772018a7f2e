// The actions of events, promotions and rewards.

#include "core/data/Session.h"
#include "engine/base/EnumName.h"
#include "server/actions/GameAction.h"

namespace velmora {
namespace {

// Sent with each purchase of extra turns as it stands; the power of the purchase does not multiply
// it.
constexpr int EXTRA_TURNS_PER_PURCHASE = 5;

}  // namespace

PendingAction NewServerManager::StartPuzzleEvent(Callback<> callback) {
  // Only the action's name goes into this request, with no data part beside it, so it is written
  // here instead of by RequestWith.
  const auto write = [] {
    return ToJson(ServerStartPuzzleEventRequest{.item = {std::string(START_PUZZLE_EVENT_ACTION)}});
  };
  return Perform<ServerStartPuzzleEventResponse>({.request = {ActionPath(START_PUZZLE_EVENT_ACTION), write},
                                                  .log = "Puzzle event started",
                                                  .callback = callback});
}

// The callback runs after the reply's difference has been handled, and also when that difference
// could not be applied.
PendingAction NewServerManager::TakeReward(int id, Callback<> callback) {
  return Perform<ServerTakeRewardResponse>(
      {.request = RequestWith(ServerTakeRewardRequestData{id}), .log = "Take reward", .callback = callback});
}

PendingAction NewServerManager::UpdatePromo(int promoId, bool hide, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUpdatePromoRequestData{promoId, hide}),
                  .log = Format("Update promo {0}, Is hide = {1}", promoId, hide),
                  .callback = callback});
}

// Takes no callback and writes no log line; a caller that wants to know the result follows the
// returned action.
PendingAction NewServerManager::HidePromoPopup(int promoId) {
  return Perform({.request = RequestWith(ServerHidePromoData{promoId})});
}

PendingAction NewServerManager::HideCurrentEventPopup() {
  return Perform({.request = RequestWith(ServerHideEventData{})});
}

// Only isDoubled goes into the request. The type, count, id and day serve the log line, so
// changing them at a call alters what is logged and not what is claimed.
PendingAction NewServerManager::TakeDailyReward(DailyRewardType rewardType, int count, int rewardId, int day,
                                                bool isDoubled, Callback<> callback) {
  return Perform({.request = RequestWith(ServerTakeDailyRewardRequestData{isDoubled}),
                  .log = Format("Take daily reward {0} with type = {1}, count={2} for day {3}", rewardId,
                                EnumName(rewardType), count, day),
                  .callback = callback});
}

// A roll counts as a charge only when isForce is set, so CheckCharge is skipped for the others.
// The strict check is needed because ResponseOf reads the first item of the reply without testing
// that there is one.
PendingAction NewServerManager::RollGatcha(int rollCount, bool isForce,
                                           Callback<const std::vector<SRIRollGatchaReward>&> callback) {
  // Runs as the effect, so the difference is handled before the rewards are handed over. They
  // belong to a temporary that lives until the callback returns: a receiver that needs them longer
  // has to copy them. If the server left the typed part out, the rewards of a default response are
  // passed.
  const auto handOver = [callback](const ServerRollGatchaResponse& reply) {
    callback(ResponseOf(reply).rewards);
  };
  return Perform<ServerRollGatchaResponse>(
      {.request = RequestWith(ServerRollGatchaRequestData{rollCount, isForce}),
       .charges = isForce,
       .check = ReplyCheck::Strict,
       .log = Format("Roll gacha {0} times. Is force = {1}", rollCount, isForce),
       .effects = {this, handOver}});
}

// The project goes out as the number behind its enumerator, so reordering ProjectType would change
// what the server is told.
PendingAction NewServerManager::CompleteCrosspromo(ProjectType projectType, Callback<> callback) {
  return Perform({.request = RequestWith(ServerCompleteCrosspromoRequestData{static_cast<int>(projectType)}),
                  .check = ReplyCheck::Strict,
                  .callback = callback});
}

PendingAction NewServerManager::StartDungeonEvent(int eventId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerStartDungeonEventRequestData{eventId}),
                  .log = Format("Start Dungeon event with id = {0}", eventId),
                  .callback = callback});
}

// The match id comes from the caller and is sent as given; no id is made here.
PendingAction NewServerManager::StartDungeonEventGame(int eventId, int level, std::string matchId,
                                                      Callback<> callback) {
  return Perform({.request = RequestWith(ServerStartDungeonEventGameRequestData{eventId, level, matchId}),
                  .log = Format("Start Dungeon Event ({0}) game with levelId = {1}, matchId = {2} ", eventId,
                                level, matchId),
                  .callback = callback});
}

PendingAction NewServerManager::CompleteDungeonEventGame(int eventId, int level, std::string matchId,
                                                         bool isWin, int score, int scoreGoal,
                                                         int nExtraTurns, int turnsLeft, int extraTurnsCost,
                                                         Callback<> callback) {
  // The fields are named because their order differs from that of the parameters: the cost comes
  // last in the call but before the two turn counts here. With plain positions, these neighbouring
  // integers could be swapped without an error.
  const ServerCompleteDungeonEventGameRequestData payload{.event_id = eventId,
                                                          .level_id = level,
                                                          .match_id = matchId,
                                                          .is_win = isWin,
                                                          .score_count = score,
                                                          .goal_score = scoreGoal,
                                                          .s_extra_turns_crystals = extraTurnsCost,
                                                          .n_extra_turns = nExtraTurns,
                                                          .turn_left_count = turnsLeft};
  return Perform(
      {.request = RequestWith(payload),
       .log = Format(
           "Complete Dungeon Event ({0}) game with levelId = {1}, matchId = {2}, isWin = {3}, score = {4} ",
           eventId, level, matchId, isWin, score),
       .callback = callback});
}

// Treated as a charge whether or not isForce is set, unlike a gacha roll, which is one only when
// forced.
PendingAction NewServerManager::UnlockDungeonEventLevelPart(int eventId, int levelId, int partId,
                                                            bool isForce, Callback<> callback) {
  return Perform({.request = RequestWith(
                      ServerUnlockDungeonEventLevelPartRequestData{eventId, levelId, partId, isForce}),
                  .charges = true,
                  .log = Format("Unlock Dungeon Event {0}, level {1}, part {2}, isForce = {3}", eventId,
                                levelId, partId, isForce),
                  .callback = callback});
}

// The match id, power and crystals are fixed at the call, while the event and level are read from
// the current match when the request is written, which may be later if the device is offline.
PendingAction NewServerManager::BuyDungeonEventExtraTurns(std::string matchId, int power, int sCrystals,
                                                          Callback<> callback) {
  const auto payload = [=] {
    const auto event = CurrentMatch().CurrentDungeonEvent;
    const auto level = CurrentMatch().CurrentDungeonLevel;
    // Throwing here fails the action before anything is queued, so the caller's OnFailure notice
    // runs and the power below stays as it was.
    if (!event || !level) throw std::logic_error("No dungeon match is running");
    return ServerDungeonEventBuyExtraTurnsRequestData{.event_id = event->Id,
                                                      .level_id = level->Id,
                                                      .location_id = static_cast<int>(level->Zone),
                                                      .extra_turns_count = EXTRA_TURNS_PER_PURCHASE,
                                                      .s_crystals = sCrystals,
                                                      .n_extra_turns = power,
                                                      .match_id = matchId,
                                                      .power = power};
  };
  // The power is raised only by an accepted reply, and before the callback. With power 2, the
  // request carries 2 as both power and n_extra_turns and 5 as the turn count; SetBuyTurnsPower
  // then gets 3.
  return Perform(
      {.request = RequestMadeBy(payload),
       .charges = true,
       .check = ReplyCheck::Strict,
       .log = Format("Buy Dungeon Event Extra turns for match {0} with power {1} spend {2} crystals", matchId,
                     power, sCrystals),
       .effects = {this, [power] { CurrentMatch().SetBuyTurnsPower(power + 1); }},
       .callback = callback});
}

// The callback takes the place of the effects, so it gets the whole reply and not just its typed
// part. It runs after the difference has been handled, and not at all for a reply that fails the
// strict check.
PendingAction NewServerManager::GetVideoReward(VideoRewardGroup group,
                                               Callback<const ServerGetVideoRewardResponse&> callback) {
  return Perform<ServerGetVideoRewardResponse>(
      {.request = RequestWith(ServerGetVideoRewardRequestData{static_cast<int>(group)}),
       .check = ReplyCheck::Strict,
       .log = Format("Get video reward for group {0}", EnumName(group)),
       .effects = callback});
}

}  // namespace velmora
