#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "localserver/game/Progress.h"

struct sqlite3;

namespace velmora::localserver {

/// The saved progress cannot be read or written. The message names the file.
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The SQLite database of all players. One thread uses it at a time.
class SaveFile {
 public:
  struct Credentials {
    int Player = 0;
    std::string TokenHash;
  };

  /// Opens or creates the file; an empty path keeps everything in memory. A file that is damaged or cannot be
  /// written throws a SaveError, and is left as it is.
  explicit SaveFile(const std::filesystem::path& file);

  /// What the work has written is on disk when this returns, and is dropped when the work throws.
  void Transact(const std::function<void()>& work);

  std::optional<Credentials> FindLogin(const std::string& login);
  std::optional<int> FindSession(const std::string& keyHash);
  /// Gives the new player's id.
  int AddPlayer(const std::string& login, const std::string& tokenHash, const Progress& progress);
  /// A player has one session, so this ends the one before.
  void SetSession(int player, const std::string& keyHash);

  Progress Load(int player);
  void Store(int player, const Progress& progress);

 private:
  using Row = std::vector<std::string>;

  std::vector<Row> Query(const char* sql, const Row& arguments = {});
  void CheckAndPrepare();
  [[noreturn]] void Fail(const std::string& problem) const;

  const std::string name;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
};

}  // namespace velmora::localserver
