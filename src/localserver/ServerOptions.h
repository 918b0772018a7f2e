#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velmora::localserver {

struct Content;

struct ServerOptions {
  std::filesystem::path ContentFolder;
  std::filesystem::path BundleFolder;
  /// The database. When empty, progress lasts only as long as the server.
  std::filesystem::path SavePath;
  /// Set when progress was made with that save before, as a player's account shows. A save that is then
  /// missing or empty counts as lost, rather than as a new game.
  bool SaveIsExpected = false;
  /// The file of content/saves/ that new players start from, without its extension.
  std::string SampleSaveName;

  std::string Host = "127.0.0.1";
  int Port = 0;  ///< 0 takes any free one.

  /// Unix seconds, called from the server's threads. When empty, the system's clock.
  std::function<int64_t()> Clock;
  /// Fixes drops, rolls and rivals. When absent, every run differs.
  std::optional<uint32_t> Seed;
  /// Whether to keep every request for `LocalServer::Exchanges`.
  bool RecordsExchanges = false;
  /// Lets a test change the content once it has been read.
  std::function<void(Content&)> EditContent;
};

}  // namespace velmora::localserver
