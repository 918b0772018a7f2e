// The server client's way to the wire: its address, its queue and the single exchange.

#include <array>
#include <cstdio>
#include <random>

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/log/MainLogger.h"
#include "engine/base/EnumName.h"
#include "engine/base/Time.h"
#include "engine/platform/Http.h"
#include "server/NewServerManager.h"
#include "server/transport/QueueResolver.h"

namespace velmora {
namespace {

/// A spinner for every request would only flicker.
constexpr double LONG_WAIT_SECONDS = 1;

/// Whether the request may have been served without its sender hearing of it: the connection broke, the
/// deadline passed, or the reply was cut short.
bool IsLost(const HttpRequest& request) {
  if (request.IsNetworkError()) return true;
  if (request.HasFailed()) return false;
  try {
    FromJson<RawJson>(request.Body());
    return false;
  } catch (const JsonError&) {
    return true;
  }
}

/// Whether the server failed the request with a status that says nothing of what an earlier sending did.
/// Technical works stop every request in their own way.
bool IsServerFailure(const HttpRequest& request) {
  constexpr int FIRST_SERVER_ERROR = 500;
  constexpr int TECHNICAL_WORKS = 503;
  return request.Status() >= FIRST_SERVER_ERROR && request.Status() != TECHNICAL_WORKS;
}

/// Keeps the queue from firing while its request is being sent again.
class QueueHold {
 public:
  explicit QueueHold(Callback<bool> hold) : hold(std::move(hold)) {}
  QueueHold(const QueueHold&) = delete;
  QueueHold& operator=(const QueueHold&) = delete;
  ~QueueHold() { Set(false); }

  void Set(bool value) {
    if (std::exchange(isHeld, value) != value) hold(value);
  }

 private:
  Callback<bool> hold;
  bool isHeld = false;
};

/// What became of a reply.
enum class Handed { On, NotARecord, Unreadable };

/// Hands the reply on if it is a record.
Handed HandOn(const std::string& text, const ProcessQueueData& exchange) {
  try {
    return exchange.callback(text) ? Handed::On : Handed::NotARecord;
  } catch (const JsonError& error) {
    if (exchange.Type() == RequestType::get) {
      MainLogger::LogFormat(LogErrorType::BaseServerError, "Json parsing error. path={0}, message={1}",
                            exchange.Route(), exchange.ForLog(error.what()));
    } else {
      MainLogger::LogFormat(LogErrorType::BaseServerError, "Json parsing error {0} : {1}", exchange.Route(),
                            exchange.ForLog(text));
    }
    return Handed::Unreadable;
  }
}

}  // namespace

void NewServerManager::Init() {
  MainLogger::Log(LogErrorType::Debug, "Server type: " + EnumName(ServerType));
  serverData = {Session().PlayerData, &PlayerData().ServerData};

  const std::optional<MainConfig>& config = Session().Config;
  if (config && config->ServerType == ServerURL::Production) {
    ServerType = ServerURL::Production;
    URL = config->HendariProductionServerURL;
  } else if (config && config->ServerType == ServerURL::Test) {
    ServerType = ServerURL::Test;
    URL = config->HendariTestServerURL;
  }

  Status = ServerManagerStatus::Inited;
  isUnderTechnicalWorks = false;
  queueResolver = std::make_shared<QueueResolver>();
  StartRoutine(QueueResolver::Run(queueResolver, this));
}

bool NewServerManager::IsIdle() const {
  return exchangesUnderWay == 0 && waitingForNetwork.empty() && !isCatchingUp && chargesToFetch == 0 &&
         (!queueResolver || queueResolver->IsEmpty());
}

std::string NewServerManager::Token() const { return serverData ? serverData->Token : ""; }

void NewServerManager::AddToQueue(ProcessQueueData exchange) {
  if (!queueResolver) throw std::logic_error("The server client has not been started");
  queueResolver->AddToQueue(std::move(exchange));
}

void NewServerManager::Fire(ProcessQueueData exchange) { StartRoutine(Exchange(std::move(exchange))); }

Routine NewServerManager::Exchange(ProcessQueueData exchange) {
  Http& http = Service<Http>();
  const std::string url = exchange.Url(URL);
  const bool isQueued = bool(exchange.requestEndedCallback);
  const double firstSent = Time().realNow;
  QueueHold hold(exchange.holdQueue);
  RetryPause pause = ResendPause();
  // Once a reply is lost, nothing but a reply to the same id can say whether the request was carried out.
  bool wasLost = false;

  for (int resends = 0;; ++resends) {
    const HttpRequest request = exchange.request ? http.Post(url, *exchange.request, exchange.replySize)
                                                 : http.Get(url, exchange.replySize);
    if (isQueued && Session().IsLoadingComplete) StartRoutine(AnnounceLongWait(request));

    ++exchangesUnderWay;
    co_await request;
    co_await NextFrame();
    const bool isLost = exchange.isRepeatable && (IsLost(request) || (wasLost && IsServerFailure(request)));
    wasLost = wasLost || isLost;
    // A reply too long to keep would only come again as long.
    if (isLost && !request.IsTooLarge() && resends < MAX_RESENDS &&
        Time().realNow - firstSent < RESEND_SECONDS) {
      // The server knows the request by its id, so it is not carried out twice; the player hears nothing yet.
      Console::Info("No reply to " + exchange.Route() + " (" + request.Error() + "): sending it again");
      hold.Set(true);
      co_await pause.Next();
      --exchangesUnderWay;
      continue;
    }
    --exchangesUnderWay;
    hold.Set(false);

    const bool hasFailed = IsError(request, exchange, wasLost);
    const Handed handed = hasFailed ? Handed::NotARecord : HandOn(request.Body(), exchange);
    if (handed == Handed::On) {
      exchange.requestEndedCallback();
    } else {
      exchange.requestFailedCallback();
      // A reply of the right shape whose contents cannot be read, numbers past any field's say, tells no more
      // of what the server did than a lost one: sending it again would only bring it again. Technical works
      // start the game afresh, which fetches everything.
      const bool isUnknown = wasLost || (handed == Handed::Unreadable && exchange.isRepeatable);
      exchange.pending.Fail(isUnknown);
      if (isUnknown && !isUnderTechnicalWorks) ReportUnknownOutcome();
    }
    co_return;
  }
}

std::string NewServerManager::NewRequestId() {
  // Not from the game's seeded chance: a run that repeats another must not repeat its ids.
  if (requestIdPrefix.empty()) {
    std::random_device device;
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%08x%08x", device(), device());
    requestIdPrefix = hex.data();
  }
  return requestIdPrefix + "-" + std::to_string(++requestsNamed);
}

void NewServerManager::ReportUnknownOutcome() {
  if (Session().Config && Session().Config->EnableErrorPopups && !errorPopup) {
    errorPopup =
        Areas().Ui.ShowNotice({.titleKey = "error_title", .descriptionKey = "error_outcome_unknown"});
  }
  CatchUpWithServer();
}

void NewServerManager::CatchUpAfterFailure() {
  if (Status == ServerManagerStatus::DataLoaded && !isUnderTechnicalWorks) CatchUpWithServer();
}

void NewServerManager::CatchUpWithServer() {
  if (!std::exchange(isCatchingUp, true)) StartRoutine(CatchUp());
}

Routine NewServerManager::CatchUp() {
  // A request still under way may be carried out after the profile has been read, and then what it has
  // changed ahead would be taken back. One that leaves later makes the profile stale, and fetched again.
  const std::weak_ptr queue(queueResolver);
  co_await Until([this, queue] {
    const std::shared_ptr current = queue.lock();
    return current != queueResolver || current->LastAnswered() >= current->LastFired();
  });
  co_await FetchProfileUntilAnswered();
  isCatchingUp = false;
}

void NewServerManager::FetchCharge() {
  ++chargesToFetch;
  StartRoutine(AwaitCharge());
}

Routine NewServerManager::AwaitCharge() {
  co_await FetchProfileUntilAnswered();
  --chargesToFetch;
}

Routine NewServerManager::FetchProfileUntilAnswered() {
  struct Outcome {
    bool isAnswered = false;
    bool hasFailed = false;
  };
  for (RetryPause pause = ResendPause();;) {
    const auto outcome = std::make_shared<Outcome>();
    GetProfile({this, [outcome] { outcome->isAnswered = true; }}).OnFailure(this, [outcome] {
      outcome->hasFailed = true;
    });
    co_await Until([outcome] { return outcome->isAnswered || outcome->hasFailed; });
    isOutOfReach = !outcome->isAnswered;
    if (outcome->isAnswered) break;
    co_await pause.Next();
  }
}

Routine NewServerManager::AnnounceLongWait(HttpRequest request) {
  const double deadline = Time().realNow + LONG_WAIT_SECONDS;
  co_await Until([&] { return request.IsDone() || Time().realNow >= deadline; });
  if (request.IsDone()) co_return;

  if (++longWaits == 1) OnServerRequest.Raise();
  co_await request;
  if (--longWaits == 0) OnServerResponse.Raise();
}

}  // namespace velmora
