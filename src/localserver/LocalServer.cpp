/*
 * Answers HTTP requests for the configuration, the bundles, the version and the game itself.
 * `Answer` is what the listener calls: it names the route, asks `faults` whether to disturb it,
 * and otherwise passes the request to `Serve`, which turns exceptions into replies around
 * `Dispatch`, where the endpoint is chosen. Requests may arrive on the listener's threads while
 * the owner calls the other methods, so the client version, the configuration edits and the
 * recorded exchanges are used under `mutex`; the game service has its own lock.
 */
#include "localserver/LocalServer.h"

#include <fstream>
#include <iostream>

#include "localserver/GameService.h"
#include "localserver/http/Envelope.h"
#include "localserver/http/Listener.h"

namespace velmora::localserver {
namespace {

enum class Endpoint { None, Config, Bundle, Version, Session, Content, Profile, Action, Store, Log };

// `Route` is the name that faults are matched against and exchanges are recorded under. For a
// bundle it is also the file name that `Dispatch` passes on.
struct Target {
  Endpoint Kind = Endpoint::None;
  std::string Route;
};

/// The client joins its base URL and its paths as they are, so slashes come doubled.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  std::istringstream in(path);
  for (std::string segment; std::getline(in, segment, '/');) {
    if (!segment.empty()) segments.push_back(segment);
  }
  return segments;
}

Target TargetOf(const HttpRequest& request) {
  static const std::map<std::string, Endpoint> GET_API = {
      {"version", Endpoint::Version}, {"content", Endpoint::Content}, {"profile", Endpoint::Profile}};
  static const std::map<std::string, Endpoint> POST_API = {{"session", Endpoint::Session},
                                                           {"action", Endpoint::Action},
                                                           {"store", Endpoint::Store},
                                                           {"log", Endpoint::Log}};

  const std::vector<std::string> path = Segments(request.Path);
  if (path.size() < 2) return {};
  if (path[0] == "api") {
    const auto& api = request.IsPost ? POST_API : GET_API;
    const auto found = api.find(path[1]);
    if (found == api.end()) return {};
    // An action goes by its own name and not by "action", so a fault can strike one kind of action
    // and leave the others alone.
    return {found->second, found->second == Endpoint::Action ? request.ActionName : path[1]};
  }
  if (request.IsPost) return {};
  if (path[0] == "Configs" && path.back() == "main_config.json") return {Endpoint::Config, "config"};
  // The client fills in "bundles/{0}/{1}" from the configuration. The middle part has to be there
  // but is not looked at; the last one names the file.
  if (path[0] == "bundles" && path.size() == 3) return {Endpoint::Bundle, path[2]};
  return {};
}

HttpReply Failure(HttpStatus status, std::string message) {
  return {status, std::move(message), "text/plain"};
}

// Dots and slashes are refused along with other punctuation, so a name cannot point outside the
// bundle folder. The letter is taken as an `unsigned char` because `isalnum` is undefined for
// negative values.
bool IsPlainName(const std::string& name) {
  return std::ranges::all_of(name,
                             [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; });
}

/// An address as it stands in a URL, where the colons of an IPv6 one would run into the port's.
std::string InUrl(const std::string& host) {
  return host.find(':') == std::string::npos || host.starts_with('[') ? host : "[" + host + "]";
}

void CutInHalf(HttpReply& reply) {
  // A reply that names a file has its content elsewhere, so the file is first read into the body
  // and `File` is emptied; otherwise there would be nothing to cut. A body of 101 bytes keeps 50.
  if (!reply.File.empty()) {
    std::ifstream file(std::exchange(reply.File, {}), std::ios::binary);
    reply.Body.assign(std::istreambuf_iterator<char>(file), {});
  }
  reply.Body.resize(reply.Body.size() / 2);
}

}  // namespace

LocalServer::LocalServer(ServerOptions given)
    : options(std::move(given)),
      game(std::make_unique<GameService>(options)),
      clientVersion(VELMORA_VERSION) {
  // Created last, in the constructor's body, because a request can arrive as soon as the listener
  // exists, and `Answer` needs the game and the other members by then.
  listener = std::make_unique<Listener>(options.Host, options.Port,
                                        [this](const HttpRequest& request) { return Answer(request); });
}

LocalServer::~LocalServer() { faults.Clear(); }

std::string LocalServer::Address() const {
  return "http://" + InUrl(options.Host) + ":" + std::to_string(listener->Port()) + "/";
}

const Content& LocalServer::Definitions() const { return game->Definitions(); }

const std::string& LocalServer::SaveRecovery() const { return game->SaveRecovery(); }

HttpReply LocalServer::Answer(const HttpRequest& request) {
  Exchange exchange{TargetOf(request).Route, request.Body};
  // Asked once for each request, before it is served, and the one result decides everything below.
  const std::optional<FaultKind> fault = faults.Strike(exchange.Route);
  HttpReply reply;
  if (fault == FaultKind::Unavailable) {
    reply = Failure(HttpStatus::Unavailable, "Technical works");
  } else if (fault == FaultKind::InternalError) {
    reply = Failure(HttpStatus::InternalError, "Internal error");
  } else if (fault == FaultKind::Refuse) {
    reply.Body = RefusalReply("Refused");
  } else if (fault == FaultKind::Hollow) {
    // A well-formed success whose only item is empty, unlike the refusal above, which carries a
    // message.
    reply.Body = R"({"status_code":200,"items":[{}]})";
  } else if (fault != FaultKind::Drop) {
    // Requests without a fault come here, and so do those to be garbled or to lose only their
    // reply: they are served in full, and what they change is kept. With `Drop` the game never
    // sees the request.
    reply = Serve(request, exchange);
  }
  reply.BreaksOff = fault == FaultKind::Drop || fault == FaultKind::DropReply;
  if (fault == FaultKind::Garble) CutInHalf(reply);

  if (options.RecordsExchanges) {
    // Exchanges struck by a fault are recorded too. The lock is taken only now, after the request
    // was served, because `ConfigFor` and `Version` lock the same mutex on the way.
    const std::lock_guard lock(mutex);
    exchanges.push_back(std::move(exchange));
  }
  return reply;
}

HttpReply LocalServer::Serve(const HttpRequest& request, Exchange& exchange) {
  try {
    return Dispatch(request);
  } catch (const Refusal& refusal) {
    exchange.Error = refusal.what();
  } catch (const JsonError& error) {
    exchange.Error = std::string("Malformed request: ") + error.what();
  } catch (const std::exception& error) {
    exchange.Error = error.what();
    // Only unexpected failures are logged and answered as an internal error. Refusals and
    // malformed requests go on to the replies below.
    std::cerr << "The local server failed: " + exchange.Error + "\n";
    return Failure(HttpStatus::InternalError, exchange.Error);
  }
  // The items of a content or profile reply have no place for an error.
  if (!request.IsPost) return Failure(HttpStatus::Unauthorized, exchange.Error);
  // A refused POST is still a normal HTTP reply, with the error inside its body.
  return {.Body = RefusalReply(exchange.Error)};
}

HttpReply LocalServer::Dispatch(const HttpRequest& request) {
  const Target target = TargetOf(request);
  switch (target.Kind) {
    case Endpoint::Config: return {.Body = ConfigFor(BaseAddress(request))};
    case Endpoint::Bundle: return Bundle(target.Route);
    case Endpoint::Version: return {.Body = Version()};
    case Endpoint::Session: return {.Body = game->SignIn(request.Body)};
    case Endpoint::Content: return {.Body = game->StaticData(request.Key)};
    case Endpoint::Profile: return {.Body = game->Profile(request.Key)};
    case Endpoint::Action: return {.Body = game->Act(request.Key, request.Body, request.RequestId)};
    case Endpoint::Store: return {.Body = game->Buy(request.Key, request.Body, request.RequestId)};
    case Endpoint::Log:
      // Nobody studies the analytics, so they are only acknowledged.
      game->CheckKey(request.Key);
      // The result is dropped; parsing is there so that a malformed body is refused like that of
      // any other request.
      FromJson<RawJson>(request.Body);
      return {.Body = ReplyWith(SRIsVoid())};
    case Endpoint::None: break;
  }
  return Failure(HttpStatus::NotFound, "Not found");
}

/// The Host header is the client's own text, so it is only kept when it names this server: by the address it
/// listens on, the one the connection came in on, or as the loopback's name. Any other would send the client
/// on to a host that nobody chose.
std::string LocalServer::BaseAddress(const HttpRequest& request) const {
  const std::string port = ":" + std::to_string(listener->Port());
  const bool isWildcard = options.Host == "0.0.0.0" || options.Host == "::" || options.Host == "[::]";
  // A wildcard is no address that a client could connect to, so the one that this connection came
  // in on takes its place.
  const std::string listening = isWildcard ? request.LocalAddress : InUrl(options.Host);
  const bool isLoopback = request.LocalAddress.starts_with("127.") || request.LocalAddress == "[::1]";
  for (const std::string& name :
       {listening, request.LocalAddress, std::string(isLoopback ? "localhost" : "")}) {
    if (!name.empty() && request.Host == name + port) return "http://" + request.Host + "/";
  }
  return "http://" + listening + port + "/";
}

std::string LocalServer::ConfigFor(const std::string& address) const {
  // The address must end in a slash, as `BaseAddress` makes it, since the bundle path is appended
  // directly.
  MainConfig config{.HendariProductionServerURL = address,
                    .HendariTestServerURL = address,
                    .AndroidProductionBundleURL = address + "bundles/{0}/{1}",
                    .LoggingType = LogErrorType::CriticalError | LogErrorType::BaseServerError |
                                   LogErrorType::NotCriticalError | LogErrorType::BunleNetworkError,
                    .EnableErrorPopups = true};
  AssetBundleDownloadingOrder& order = config.BundlesDownloadingOrder.emplace();
  order.BundlesForDownloadMain.push_back({"main", true, {"main"}});
  for (const auto& [id, dungeon] : *Definitions().Wire.dungeon_event) {
    // Dungeon 7 is listed as "7" with the bundle "dungeon_7", a name that `IsPlainName` accepts.
    order.DungeonEvents.push_back({std::to_string(id), true, {"dungeon_" + std::to_string(id)}});
  }
  const std::lock_guard lock(mutex);
  // The edits run last and in the order they were added, so they can override what was set above.
  // They run under `mutex`, so an edit must not call `EditConfig` itself.
  for (const auto& edit : configEdits) edit(config);
  return ToJson(config);
}

std::string LocalServer::Version() const {
  SRIsGetClientVersion version;
  version.content_version = VELMORA_VERSION;
  version.country_code = "ZZ";  // The code for an unknown region.
  const std::lock_guard lock(mutex);
  version.client_version = clientVersion;
  return ReplyWith(std::move(version));
}

HttpReply LocalServer::Bundle(const std::string& name) const {
  const std::filesystem::path file = options.BundleFolder / name;
  std::error_code error;
  // With the error code, a failed file lookup counts as a missing bundle instead of throwing and
  // ending as an internal error.
  if (!IsPlainName(name) || !is_regular_file(file, error))
    return Failure(HttpStatus::NotFound, "No such bundle");
  return {.ContentType = "application/octet-stream", .File = file};
}

void LocalServer::AdvanceTime(std::chrono::seconds time) { game->AdvanceTime(time); }

void LocalServer::EditPlayer(std::function<void(Player&)> edit) { game->EditPlayer(std::move(edit)); }

Progress LocalServer::SavedProgress() const { return game->LastPlayersProgress(); }

void LocalServer::EditConfig(std::function<void(MainConfig&)> edit) {
  const std::lock_guard lock(mutex);
  // Edits are kept and run again for each configuration served, since `ConfigFor` builds it anew
  // every time.
  configEdits.push_back(std::move(edit));
}

void LocalServer::RequireClientVersion(std::string version) {
  const std::lock_guard lock(mutex);
  clientVersion = std::move(version);
}

std::vector<Exchange> LocalServer::Exchanges() const {
  const std::lock_guard lock(mutex);
  // Returns a copy made under the lock, so the caller can read it while further requests are being
  // recorded.
  return exchanges;
}

}  // namespace velmora::localserver
