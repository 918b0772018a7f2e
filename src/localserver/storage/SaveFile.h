#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "localserver/game/Progress.h"

struct sqlite3;

namespace velmora::localserver {

/// The saved progress cannot be read or written. The message names the file.
class SaveError : public std::runtime_error {
 public:
  SaveError(const std::string& message, std::filesystem::path file, bool isLost)
      : std::runtime_error(message), File(std::move(file)), IsLost(isLost) {}

  const std::filesystem::path File;
  /// The file is lost or damaged, and so is its copy; otherwise it is sound but cannot be used.
  const bool IsLost;
};

struct SaveFileOptions {
  /// Set when progress was made with the file before, as the player's account shows: a missing or empty file
  /// is then lost progress rather than a new game.
  bool isExpected = false;
  /// Unix seconds, for how often the copy is renewed. When empty, the system's clock.
  std::function<int64_t()> clock;
};

/// The SQLite database of all players. One thread uses it at a time.
///
/// Beside the file lies the last good copy of it, readable by the user alone, which stands in for a save that
/// is lost, emptied, damaged or unreadable. It is written whole or not at all, and only once it reads back as
/// a sound save: when the file is opened, after commits at most once a `COPY_INTERVAL_SECONDS`, and on
/// closing.
class SaveFile {
 public:
  struct Credentials {
    int Player = 0;
    std::string TokenHash;
  };

  /// On the game's clock, so that the progress that a lost save can take with it is this much at most.
  static constexpr int64_t COPY_INTERVAL_SECONDS = 60;

  /// Where the copy of a file lies: "progress.previous.sqlite" beside "progress.sqlite".
  static std::filesystem::path CopyOf(const std::filesystem::path& file);

  /// Opens or creates the file; an empty path keeps everything in memory. A file that is lost or damaged is
  /// taken from its copy, which `Recovery` then tells. When the copy does not read either, or the file cannot
  /// be written or is of another version, this throws a SaveError and writes nothing.
  explicit SaveFile(const std::filesystem::path& file, SaveFileOptions options = {});
  /// Leaves a copy of what has changed since the last one.
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  /// Why the file was taken from its copy, fit for the log and the player; empty when it was not.
  const std::string& Recovery() const { return recovery; }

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

  using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

  std::vector<Row> Query(const char* sql, const Row& arguments = {});
  /// Leaves the database open on the file that is to be used, or throws.
  void OpenOrRescue();
  void CheckAndPrepare();
  int64_t Now() const;
  /// Logs rather than throws: what has been committed stands without it.
  void KeepCopy();
  [[noreturn]] void Fail(const std::string& problem, bool isLost = false) const;

  const std::string name;
  const SaveFileOptions options;
  Database database;
  std::string recovery;
  /// On the game's clock; empty in memory, and while the file is being opened.
  std::optional<int64_t> copiedAt;
  bool hasChangedSinceCopy = false;
};

}  // namespace velmora::localserver
