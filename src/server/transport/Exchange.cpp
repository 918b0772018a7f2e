// The server client's way to the wire: its address, its queue and the single exchange.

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

/// Whether the reply was a record, and has been handed on.
bool HandOn(const std::string& text, const ProcessQueueData& exchange) {
  try {
    return exchange.callback(text);
  } catch (const JsonError& error) {
    if (exchange.Type() == RequestType::get) {
      MainLogger::LogFormat(LogErrorType::BaseServerError, "Json parsing error. path={0}, message={1}",
                            exchange.Route(), exchange.ForLog(error.what()));
    } else {
      MainLogger::LogFormat(LogErrorType::BaseServerError, "Json parsing error {0} : {1}", exchange.Route(),
                            exchange.ForLog(text));
    }
    return false;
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
  return exchangesUnderWay == 0 && waitingForNetwork.empty() && (!queueResolver || queueResolver->IsEmpty());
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
  const HttpRequest request = exchange.request ? http.Post(url, *exchange.request, exchange.replySize)
                                               : http.Get(url, exchange.replySize);
  const bool isQueued = bool(exchange.requestEndedCallback);
  if (isQueued && Session().IsLoadingComplete) StartRoutine(AnnounceLongWait(request));

  ++exchangesUnderWay;
  co_await request;
  co_await NextFrame();
  --exchangesUnderWay;

  if (!IsError(request, exchange) && HandOn(request.Body(), exchange)) {
    exchange.requestEndedCallback();
  } else {
    exchange.pending.Fail();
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
