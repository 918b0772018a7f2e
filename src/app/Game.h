#pragma once

#include <memory>
#include <string>

#include "localserver/ServerOptions.h"

namespace velmora {

namespace localserver {
class LocalServer;
}

struct GameOptions {
  /// Where the main configuration comes from. When it is empty, the game starts a local server of its own.
  std::string configHost;
  /// For that server. Its content and bundles are the running engine's unless they are named.
  localserver::ServerOptions server;
};

/// One run of the whole game in the running engine. Nothing is requested of the server until `Boot`, so a
/// test can prepare the server in between.
class Game {
 public:
  /// Throws, with one line for the player, when the assets, the content or the saved game cannot be used. A
  /// saved game that its last good copy had to replace is told once the game has started.
  explicit Game(GameOptions options);
  ~Game();

  /// Shows the splash screen and begins the start-up. Stepping the engine does the rest.
  void Boot();

  /// Null when the game talks to another host.
  localserver::LocalServer* EmbeddedServer() const { return server.get(); }

 private:
  std::string configHost;
  std::unique_ptr<localserver::LocalServer> server;
  bool isSaveRestored = false;
};

}  // namespace velmora
