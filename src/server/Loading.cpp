// The server client's part of the start-up: version, session, content and profile; and the sync after it.

#include "core/data/Session.h"
#include "core/data/SettingKeys.h"
#include "core/data/StaticData.h"
#include "core/log/MainLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/scene/AsyncUtil.h"
#include "server/NewServerManager.h"
#include "server/transport/ProcessQueueData.h"
#include "server/transport/QueueResolver.h"

namespace velmora {
namespace {

constexpr float SYNC_STEP_SECONDS = 10;
// Compared with a count that grows in whole steps of SYNC_STEP_SECONDS, so it takes effect at a
// multiple of that step.
constexpr float SYNC_AFTER_SECONDS = 30;

ServerConnectRequest ConnectRequest(const NewServerManager::AuthData& auth) {
  const Device& device = Service<Device>();
  ServerConnectRequest request;
  ServerConnectRequestDataHendari& item = request.item;
  item.login = item.password = item.hendari_id = auth.ID;
  item.event_device = device.model;
  item.event_platform = device.operatingSystem;
  item.event_nickname = auth.NickName;
  item.event_client_version = device.applicationVersion;
  item.oauth_token = auth.Token;
  item.oauth_secret = auth.Secret;
  item.client_type = auth.ClientType;
  item.release = true;
  return request;
}

/// What the screens show once a session, and the match that an earlier run may have left.
void ResetSessionSettings(bool isNewUser) {
  Settings& settings = Service<Settings>();
  settings.SetInt(PROMO_DUE_KEY, 1);
  settings.SetInt(DUNGEON_SHOWN_KEY, 0);
  settings.SetInt(BORROW_SHOWN_KEY, 0);
  // Stored as a number: 1 for a returning player, 0 for a new one, who is therefore not due the
  // calendar in the first session.
  settings.SetInt(CALENDAR_DUE_KEY, !isNewUser);
  settings.SetInt(CALENDAR_ICON_KEY, !isNewUser);
  settings.SetString(DUNGEON_MATCH_ID_KEY, "");
  settings.SetString(MATCH_ID_KEY, "");
  settings.Save();
}

// Callers dereference the first item straight after this, so it checks all three levels: the list
// is present, it is not empty, and its first pointer is set.
template <class Reply>
bool HasFirstItem(const Reply& reply) {
  return reply.items && !reply.items->empty() && reply.items->front();
}

}  // namespace

void NewServerManager::GetClientVersionAndCountryCode(
    Callback<const std::string&, const std::string&> callback) {
  const PendingAction pending;
  // Registered before anything is sent, so a failure at any later point ends in FailLoading.
  pending.OnFailure(this, &NewServerManager::FailLoading);
  const auto onReply = [=](const ServerGetClientVersionResponse& reply) {
    // The strict check has to come first, because the next line reads the first item without
    // looking.
    if (!IsAccepted(reply, ReplyCheck::Strict)) return pending.Fail();
    callback(reply.items->front().client_version, reply.items->front().country_code);
  };
  WhenOnline(pending, [=, this] {
    AddToQueue({.path = "/api/version/",
                .callback = ReplyStep<ServerGetClientVersionResponse>(onReply),
                .pending = pending});
  });
}

void NewServerManager::ConnectWithHendari(AuthData auth, Callback<> callback) {
  Status = ServerManagerStatus::Connecting;
  const PendingAction pending;
  pending.OnFailure(this, &NewServerManager::FailLoading);
  // On success the callback runs after ConnectEventHandler has already started on the content, so
  // it must not expect the content or the profile to be there.
  const auto onReply = [=, this](const ServerConnectResponse& reply) {
    if (IsAccepted(reply, ReplyCheck::Strict)) {
      ConnectEventHandler(reply.items->front(), auth.ID);
    } else {
      pending.Fail();
    }
    callback();
  };
  WhenOnline(pending, [=, this] {
    AddToQueue({.path = "/api/session/",
                .request = ToJson(ConnectRequest(auth)),
                .isSecret = true,
                .callback = ReplyStep<ServerConnectResponse>(onReply),
                .pending = pending});
  });
}

// The order matters. The token is stored first because FetchContent sends it, and the listeners of
// OnConnected run while the status is still Connected, before LoadContent moves it on.
void NewServerManager::ConnectEventHandler(const SRIsConnect& item, const std::string& userId) {
  serverData->Token = item.key;
  serverData->Login = userId;
  serverData->Password = userId;
  serverData->IsNewUser = item.is_new_user;
  serverData->Id = item.player_id;
  ResetSessionSettings(item.is_new_user);

  Status = ServerManagerStatus::Connected;
  OnConnected.Raise(item);
  LoadContent();
}

void NewServerManager::LoadContent() {
  Status = ServerManagerStatus::LoadingStaticData;
  // Loading can fail in two ways, and both end in FailLoading: a reply that could not be used
  // arrives here as false, and a request that failed arrives through the pending action.
  const auto onReply = [this](bool isLoaded) { isLoaded ? LoadProfile() : FailLoading(); };
  FetchContent({this, onReply}).OnFailure(this, &NewServerManager::FailLoading);
}

void NewServerManager::LoadProfile() {
  // Set before the fetch, since FetchProfile applies its stricter check of the first profile only
  // in this status.
  Status = ServerManagerStatus::LoadingDynamicData;
  const auto onReply = [this](bool isLoaded) {
    if (!isLoaded) return FailLoading();
    // Listeners of the event already see DataLoaded. From here on FetchProfile may also set a
    // reply aside as stale.
    Status = ServerManagerStatus::DataLoaded;
    OnCompleteLoadingProfile.Raise();
  };
  FetchProfile({this, onReply}).OnFailure(this, &NewServerManager::FailLoading);
}

void NewServerManager::FailLoading() {
  if (!isUnderTechnicalWorks) OnLoadingFailed.Raise();
}

PendingAction NewServerManager::GetStaticData(Callback<> callback) { return FetchContent({this, callback}); }

PendingAction NewServerManager::GetProfile(Callback<> callback) { return FetchProfile({this, callback}); }

PendingAction NewServerManager::FetchContent(Callback<bool> onReply) {
  const auto parse = [onReply](const ServerStaticDataResponse& reply) {
    // Turns true only as the last step, so an empty reply or an exception while parsing leaves it
    // false. The caller is told outside the guard in either case.
    bool isLoaded = false;
    Guarded([&] {
      if (!HasFirstItem(reply)) return;
      StaticData::Data().ParseServerStaticData(reply.items->front());
      MainLogger::Log(LogErrorType::Info, "Content loaded");
      isLoaded = true;
    });
    onReply(isLoaded);
  };
  const PendingAction pending;
  WhenOnline(pending, [=, this] {
    // The token is read when the request is sent, not when it was asked for, as the wait for the
    // network may lie between.
    AddToQueue({.token = Token(),
                .path = "/api/content/",
                .replySize = ReplySize::Medium,
                .callback = ReplyStep<ServerStaticDataResponse>(parse),
                .pending = pending});
  });
  return pending;
}

// Applies a profile only if no action has overtaken it. It notes the queue's counters as the
// request leaves, compares them when the reply comes, and either parses the reply or drops it and
// asks again once the queue is quiet. The action returned stands for the whole chain, repeats
// included.
PendingAction NewServerManager::FetchProfile(Callback<bool> onReply) {
  const auto parse = [this, onReply](const ServerProfileResponse& reply) {
    bool isLoaded = false;
    Guarded([&] {
      if (!HasFirstItem(reply)) return;
      // The first profile has to name the player and the zones, or the town would come up empty.
      const SRIProfile& profile = *reply.items->front();
      if (Status == ServerManagerStatus::LoadingDynamicData && (!profile.id || !profile.player_zone))
        throw std::runtime_error("The profile has no player or zones");
      // The clock restarts before parsing, so a profile that fails to parse also puts the next
      // sync off.
      ResetLastUpdateTime();
      StaticData::Data().ParseWholeProfile(profile);
      isLoaded = true;
    });
    onReply(isLoaded);
  };
  const PendingAction pending;
  WhenOnline(pending, [=, this] {
    // Taken at the moment of sending. If 7 actions have been fired and 6 answered, the seventh is
    // still under way and the reply cannot be relied on to include it.
    const int firedBefore = queueResolver ? queueResolver->LastFired() : 0;
    // An action that is under way now may be carried out after the profile has been read.
    const bool isOverlapping = queueResolver && queueResolver->LastAnswered() < firedBefore;
    const auto parseUnlessStale = [=, this,
                                   queue = std::weak_ptr(queueResolver)](const ServerProfileResponse& reply) {
      // A profile would take back what the actions sent since, or still waiting to go, have changed here
      // ahead of the server, whether their replies have come or not.
      const bool isStale =
          Status == ServerManagerStatus::DataLoaded && queue.lock() == queueResolver &&
          (isOverlapping || queueResolver->LastFired() > firedBefore || !queueResolver->IsEmpty());
      // If the last action fired was number 7 at sending and is number 8 now, the reply is dropped
      // and onReply has to wait for the next one. While the game loads nothing counts as stale,
      // and after a change of queue the counters are no longer compared, as they belong to
      // different queues.
      if (isStale) {
        StartRoutine(FetchProfileWhenIdle(onReply, pending));
      } else {
        parse(reply);
      }
    };
    Fire({.token = Token(),
          .path = "/api/profile/",
          .replySize = ReplySize::Medium,
          .callback = ReplyStep<ServerProfileResponse>(parseUnlessStale),
          .pending = pending});
  });
  return pending;
}

Routine NewServerManager::FetchProfileWhenIdle(Callback<bool> onReply, PendingAction pending) {
  // Asked for again at once, it would be overtaken again for as long as actions keep leaving or waiting: a
  // profile a frame.
  const std::weak_ptr queue(queueResolver);
  // Either the queue has been replaced, which ends the wait, or it must be empty with an answer
  // for everything it fired. Emptiness alone would not do, as the last action may still be under
  // way.
  co_await Until([this, queue] {
    const std::shared_ptr current = queue.lock();
    return current != queueResolver ||
           (current->IsEmpty() && current->LastAnswered() >= current->LastFired());
  });
  // The new fetch has a pending action of its own, so its failure is passed on to the one the
  // first caller holds. It can be overtaken in turn and come back here.
  FetchProfile(onReply).OnFailure(this, [pending] { pending.Fail(); });
}

void NewServerManager::StartServerSync() {
  // The exchange returns the old value, so only the first call starts the endless loop.
  if (!std::exchange(_isSyncStarted, true)) AsyncUtil::Execute(ServerSync());
}

Routine NewServerManager::ServerSync() {
  while (true) {
    // Fetches would only pile up behind the offline popup.
    if (_lastUpdateTime >= SYNC_AFTER_SECONDS && !offlinePopup) GetProfile();
    co_await Seconds(SYNC_STEP_SECONDS);
    // News of the profile sets this to 0 at any moment within a step, so three additions bring it
    // to 30 between 20 and 30 seconds later. A fetch does not reset it, only its reply does;
    // without one the count goes on to 40 and the next round asks again.
    _lastUpdateTime += SYNC_STEP_SECONDS;
  }
}

}  // namespace velmora
