#pragma once

#include <memory>

#include "localserver/ServerOptions.h"
#include "localserver/http/Faults.h"
#include "wire/MainConfig.h"

namespace velmora::localserver {

class GameService;
class Listener;
class Player;
struct Content;
struct HttpReply;
struct HttpRequest;
struct Progress;

/// One request that the server has answered.
struct Exchange {
  std::string Route;  ///< Named as in a `Fault`.
  std::string Body;
  std::string Error;  ///< Why the server refused it or failed; empty when it was served or struck by a fault.
};

/// The stand-in for the game's online side: content host, game server and store on one HTTP port. It serves
/// from its own threads for as long as it lives. The protocol is in docs/protocol.md.
class LocalServer {
 public:
  /// Throws, with a message fit for the player, when the content, the save or the port cannot be used.
  explicit LocalServer(ServerOptions options);
  ~LocalServer();

  /// The host of the main configuration, as in "http://127.0.0.1:40123/".
  std::string Address() const;
  const Content& Definitions() const;
  /// Why the save was taken from its last good copy, in English; empty when it was not.
  const std::string& SaveRecovery() const;

  // For tests. None of this can be reached over HTTP.

  /// Puts the server's clock forward.
  void AdvanceTime(std::chrono::seconds time);
  /// Changes the player who signed in last, or else the next to sign in; the client sees it in its next
  /// profile. With localserver/game/Player.h: `player.GiveItem(40, 3)`, `player.progress.energy = 0`,
  /// `player.Begin(HappeningKind::Dungeon, 1)`, `player.End(...)`.
  void EditPlayer(std::function<void(Player&)> edit);
  /// What is saved of the player who signed in last.
  Progress SavedProgress() const;
  /// Changes the main configuration from now on.
  void EditConfig(std::function<void(MainConfig&)> edit);
  /// Sets the oldest version of the client that is let in.
  void RequireClientVersion(std::string version);
  void AddFault(Fault fault) { faults.Add(std::move(fault)); }
  void ClearFaults() { faults.Clear(); }
  /// In the order of their answers. Empty unless the options ask for them.
  std::vector<Exchange> Exchanges() const;

 private:
  HttpReply Answer(const HttpRequest& request);
  HttpReply Serve(const HttpRequest& request, Exchange& exchange);
  HttpReply Dispatch(const HttpRequest& request);
  /// Where the client is to find the server: the start of every URL of the configuration.
  std::string BaseAddress(const HttpRequest& request) const;
  std::string ConfigFor(const std::string& address) const;
  std::string Version() const;
  HttpReply Bundle(const std::string& name) const;

  const ServerOptions options;
  const std::unique_ptr<GameService> game;
  Faults faults;

  mutable std::mutex mutex;  ///< Guards the three below.
  std::string clientVersion;
  std::vector<std::function<void(MainConfig&)>> configEdits;
  std::vector<Exchange> exchanges;

  std::unique_ptr<Listener> listener;  ///< Last, so that its threads end before all that they use.
};

}  // namespace velmora::localserver
