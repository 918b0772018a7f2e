// The pipeline that every game action goes through. Only the server client's own sources include this.
#pragma once

#include "core/Areas.h"
#include "core/data/StaticData.h"
#include "core/log/MainLogger.h"
#include "engine/base/ScopeExit.h"
#include "engine/input/Answering.h"
#include "server/NewServerManager.h"
#include "server/transport/ProcessQueueData.h"

namespace velmora {

/// Where an action goes, and how its request is written once the device is online. Writing may throw.
struct ActionRequest {
  std::string path;
  std::function<std::string()> write;
};

inline std::string ActionPath(std::string_view action) {
  return "/api/action/|&action_name=" + std::string(action);
}

inline std::string ActionJson(std::string_view action, RawJson data) {
  return ToJson(ServerActionRequest{.item = {{std::string(action)}, std::move(data)}});
}

/// For a payload that cannot be made at the call, or may turn out impossible.
template <class MakePayload>
ActionRequest RequestMadeBy(MakePayload make) {
  using Payload = decltype(make());
  return {ActionPath(Payload::ACTION), [make] { return ActionJson(Payload::ACTION, {ToJson(make())}); }};
}

template <class Payload>
ActionRequest RequestWith(Payload payload) {
  return RequestMadeBy([payload] { return payload; });
}

inline ActionRequest RequestWithoutPayload(std::string_view action) {
  return {ActionPath(action), [action] { return ActionJson(action, {}); }};
}

/// Which of a reply's profile differences is applied.
enum class Diff { Newest, OfFirstItem, Ignored };

/// All that sets one action apart from the others. From `log` on, the fields are the steps that an accepted
/// reply takes, in their order.
template <class Reply = ServerVoidResponse>
struct GameAction {
  ActionRequest request;
  /// The player pays for it, in crystals, cash, energy or items, so it has to answer a tap on a button that
  /// spends, or nothing that the player did.
  bool charges = false;
  /// Blocks the player's input from the sending to the end of the action.
  bool locksUi = false;
  ReplyCheck check = ReplyCheck::Lenient;

  std::string log;
  Callback<> beforeDiff;
  Diff diff = Diff::Newest;
  Callback<const Reply&> effects;
  Callback<> callback;
};

/// The typed part of a reply that has passed the strict check; its default when the server left it out.
template <class Reply>
auto ResponseOf(const Reply& reply) {
  const auto& response = reply.items->front().response;
  return response ? *response : std::remove_cvref_t<decltype(*response)>();
}

inline void ReportToQuests(QuestGoalType goal, int amount, std::optional<int> key = {}) {
  Areas().Quests.UpdateQuestProgress(goal, amount, key);
}

template <class Reply>
PendingAction NewServerManager::Perform(GameAction<Reply> action) {
  if (action.charges) CheckCharge(action.request.path.substr(action.request.path.rfind('=') + 1));
  const PendingAction pending;
  const auto unlock = [locksUi = action.locksUi] {
    if (locksUi) Areas().Ui.LockUI(false);
  };

  // Its caller may have shown the action's charge and what it buys already, which the server never made.
  const auto giveUp = [=, this](bool isOutcomeUnknown) {
    pending.Fail(isOutcomeUnknown);
    CatchUpAfterFailure();
  };
  const auto fail = [=](bool isOutcomeUnknown) {
    unlock();
    giveUp(isOutcomeUnknown);
  };

  const auto onReply = [=, this](const Reply& reply) {
    if (!IsAccepted(reply, action.check)) return fail(false);
    // Let through for want of an error, a reply without any items may not come from the server's action at
    // all: the charge shown here may not be the server's.
    if (action.check == ReplyCheck::Lenient && !reply.items) {
      fail(true);
      return ReportUnknownOutcome();
    }
    unlock();
    pending.Succeed();
    const ScopeExit ended([&] { pending.End(); });

    if (!action.log.empty()) MainLogger::Log(LogErrorType::Info, action.log);
    action.beforeDiff();
    // The server has done its part, so the caller hears of it even if the difference cannot be applied.
    Guarded([&] {
      if (action.diff == Diff::Newest) {
        ApplyDiff(GetProfileDiff(reply.items));
      } else if (action.diff == Diff::OfFirstItem && reply.items) {
        ApplyDiff(reply.items->front().diff);
      }
    });
    action.effects(reply);
    action.callback();
  };

  // Failed when its request cannot be written: nothing has been sent or locked.
  const PendingAction unsent;
  unsent.OnFailure(this, [=] { giveUp(false); });
  // Made now, so that however often the request is sent, it is one request to the server.
  WhenOnline(unsent, [=, this, id = NewRequestId()] {
    const PendingAction exchange;
    exchange.OnFailure(this, fail);
    AddToQueue({.token = Token(),
                .path = action.request.path,
                .requestId = id,
                .request = action.request.write(),
                .isRepeatable = true,
                .callback = ReplyStep<Reply>(onReply),
                .pending = exchange});
    if (action.locksUi) Areas().Ui.LockUI(true);
  });
  return pending;
}

/// Most actions share this one, so it is compiled once.
extern template PendingAction NewServerManager::Perform(GameAction<ServerVoidResponse>);

}  // namespace velmora
