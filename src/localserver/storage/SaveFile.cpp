#include "localserver/storage/SaveFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "engine/json/Json.h"

namespace velmora::localserver {
namespace {

namespace fs = std::filesystem;

constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr std::string_view FORMAT_VERSION = "1";
/// Where a copy is written before it replaces the file whole.
constexpr std::string_view DRAFT_SUFFIX = ".draft";
/// Where a file that its copy replaced is left, with its journal, in case something of it can be rescued.
constexpr std::string_view DAMAGED_SUFFIX = ".damaged";
constexpr std::string_view JOURNAL_SUFFIXES[] = {"-wal", "-journal"};

using Rows = std::vector<std::vector<std::string>>;

/// A failure of SQLite or of the file system, told without the file's name.
struct Trouble : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Rows RunOn(sqlite3* database, const char* sql) {
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr) != SQLITE_OK)
    throw Trouble(sqlite3_errmsg(database));
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
  Rows rows;
  int result = SQLITE_OK;
  while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
      const unsigned char* text = sqlite3_column_text(prepared, column);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  if (result != SQLITE_DONE) throw Trouble(sqlite3_errmsg(database));
  return rows;
}

/// Whatever stands there, a folder or a file that cannot be read too.
bool IsTaken(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

void RequireOfSystem(bool isDone, const std::string& what) {
  if (!isDone) throw Trouble(what + ": " + std::strerror(errno));
}

/// So that a rename survives a power cut.
void SyncFolder(const fs::path& folder) {
  const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened >= 0) {
    fsync(opened);
    close(opened);
  }
}

void Rename(const fs::path& from, const fs::path& to) {
  RequireOfSystem(rename(from.c_str(), to.c_str()) == 0,
                  "cannot move " + from.string() + " to " + to.string());
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return file.string() + std::string(suffix);
}

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

/// What a file holds, found by reading all of it.
struct Examined {
  enum class Verdict {
    Sound,
    Empty,    ///< Missing, or a database without tables.
    Lost,     ///< Damaged or unreadable, so that its copy may stand in.
    Refused,  ///< Sound but not to be used; its copy must not take its place.
  };

  Verdict verdict = Verdict::Sound;
  std::string problem;
  Database database{nullptr, &sqlite3_close};
};

/// Checks every player's progress too, so that no damage waits for the player who owns it. Opening for
/// writing takes in what a journal holds, but leaves it there until the file is found sound.
Examined Examine(const fs::path& file, bool isForWriting) {
  using Verdict = Examined::Verdict;
  Examined examined;
  const auto verdict = [&](Verdict kind, std::string problem) {
    examined.verdict = kind;
    examined.problem = std::move(problem);
    return std::move(examined);
  };

  std::error_code error;
  const fs::file_type type = fs::status(file, error).type();
  if (type == fs::file_type::not_found) return verdict(Verdict::Empty, "it is missing");
  if (type != fs::file_type::regular) return verdict(Verdict::Lost, "it is not a file");
  // SQLite would open it as new, and delete a journal beside it that may hold the latest progress.
  if (fs::file_size(file, error) == 0 && !error) return verdict(Verdict::Empty, "it is empty");

  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &opened,
                                     isForWriting ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
  examined.database.reset(opened);
  if (result != SQLITE_OK)
    return verdict(Verdict::Lost, std::string("it cannot be read (") + sqlite3_errstr(result) + ")");
  sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
  sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (isForWriting && sqlite3_db_readonly(opened, "main") == 1)
    return verdict(Verdict::Refused, "it cannot be written");

  try {
    if (const std::string check = RunOn(opened, "PRAGMA quick_check").at(0).at(0); check != "ok")
      return verdict(Verdict::Lost, "it is damaged (" + check + ")");
    if (RunOn(opened, "SELECT name FROM sqlite_master").empty())
      return verdict(Verdict::Empty, "it is empty");
    if (RunOn(opened, "PRAGMA user_version").at(0).at(0) != FORMAT_VERSION)
      return verdict(Verdict::Refused, "it is not a save of this version");
    for (const auto& row : RunOn(opened, "SELECT id, progress FROM player")) {
      try {
        FromJson<Progress>(row[1]);
      } catch (const JsonError& damage) {
        return verdict(Verdict::Lost,
                       "the progress of player " + row[0] + " is damaged (" + damage.what() + ")");
      }
    }
  } catch (const Trouble& trouble) {
    return verdict(Verdict::Lost, std::string("it is damaged (") + trouble.what() + ")");
  }
  sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return examined;
}

/// Writes the database to the file with SQLite's backup, then reads the draft back in full before it takes
/// the file's place, so that a sound copy is never replaced by a bad one. Only the user can read it.
void WriteCopy(sqlite3* source, const fs::path& file) {
  const fs::path draft = WithSuffix(file, DRAFT_SUFFIX);
  // A draft that a killed run left behind.
  for (std::string_view journal : {std::string_view(), JOURNAL_SUFFIXES[1]})
    unlink(WithSuffix(draft, journal).c_str());
  try {
    const int made = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    RequireOfSystem(made >= 0, "cannot make " + draft.string());
    close(made);
    {
      sqlite3* opened = nullptr;
      const int result = sqlite3_open_v2(draft.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
      const Database copy(opened, &sqlite3_close);
      if (result != SQLITE_OK) throw Trouble(sqlite3_errstr(result));
      // A draft that breaks off is never used, so it goes to disk once, whole, before it is renamed.
      RunOn(opened, "PRAGMA synchronous = OFF");
      RunOn(opened, "PRAGMA journal_mode = OFF");
      sqlite3_backup* backup = sqlite3_backup_init(opened, "main", source, "main");
      if (!backup) throw Trouble(sqlite3_errmsg(opened));
      sqlite3_backup_step(backup, -1);
      if (sqlite3_backup_finish(backup) != SQLITE_OK) throw Trouble(sqlite3_errmsg(opened));
      // A copy in the plain journal mode reads without making files beside it.
      RunOn(opened, "PRAGMA journal_mode = DELETE");
    }
    const Examined check = Examine(draft, false);
    if (check.verdict != Examined::Verdict::Sound) throw Trouble("it does not read back: " + check.problem);

    const int written = open(draft.c_str(), O_RDONLY | O_CLOEXEC);
    RequireOfSystem(written >= 0 && fsync(written) == 0, "cannot write " + draft.string());
    close(written);
    Rename(draft, file);
    SyncFolder(file.parent_path());
  } catch (...) {
    unlink(draft.c_str());
    throw;
  }
}

}  // namespace

fs::path SaveFile::CopyOf(const fs::path& file) {
  return fs::path(file).replace_filename(file.stem().string() + ".previous" + file.extension().string());
}

SaveFile::SaveFile(const fs::path& file, SaveFileOptions given)
    : name(file.empty() ? ":memory:" : fs::absolute(file).string()),
      options(std::move(given)),
      database(nullptr, &sqlite3_close) {
  if (file.empty()) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(name.c_str(), &opened);
    database.reset(opened);
    if (result != SQLITE_OK) Fail(sqlite3_errstr(result));
  } else {
    std::error_code reportedByOpening;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), reportedByOpening);
    OpenOrRescue();
  }
  sqlite3_busy_timeout(database.get(), BUSY_TIMEOUT_MS);
  CheckAndPrepare();
  if (file.empty()) return;
  // A copy that has just stood in is as good as a new one.
  if (recovery.empty()) {
    KeepCopy();
  } else {
    copiedAt = Now();
  }
}

SaveFile::~SaveFile() {
  if (hasChangedSinceCopy) KeepCopy();
}

void SaveFile::OpenOrRescue() {
  using Verdict = Examined::Verdict;
  Examined save = Examine(name, true);
  const fs::path copy = CopyOf(name);
  if (save.verdict == Verdict::Refused) Fail(save.problem);
  const bool isNewGame = save.verdict == Verdict::Empty && !options.isExpected && !IsTaken(copy);
  if (save.verdict == Verdict::Sound || isNewGame) {
    if (!save.database) {
      sqlite3* opened = nullptr;
      const int result = sqlite3_open(name.c_str(), &opened);
      save.database.reset(opened);
      if (result != SQLITE_OK) Fail(sqlite3_errstr(result));
    }
    database = std::move(save.database);
    return;
  }

  // Lost progress: its copy stands in, or else nothing is touched.
  save.database.reset();
  const Examined kept = Examine(copy, false);
  if (kept.verdict != Verdict::Sound) {
    Fail(save.problem + ", and its copy " + copy.string() +
             (IsTaken(copy) ? (kept.verdict == Verdict::Empty ? " is empty" : " does not read either")
                            : " is missing"),
         true);
  }
  try {
    const fs::path damaged = WithSuffix(name, DAMAGED_SUFFIX);
    for (std::string_view journal : {std::string_view(), JOURNAL_SUFFIXES[0], JOURNAL_SUFFIXES[1]}) {
      if (IsTaken(WithSuffix(name, journal))) Rename(WithSuffix(name, journal), WithSuffix(damaged, journal));
    }
    unlink(WithSuffix(name, "-shm").c_str());
    WriteCopy(kept.database.get(), name);
  } catch (const Trouble& trouble) {
    Fail(save.problem + ", and it cannot be taken from its copy " + copy.string() + " (" + trouble.what() +
         ")");
  }
  recovery = "The saved progress in " + name + " could not be used: " + save.problem +
             ". Its last good copy, " + copy.string() +
             ", stands in, so the latest progress may be a little older.";

  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(name.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  database.reset(opened);
  if (result != SQLITE_OK) Fail(sqlite3_errstr(result));
}

/// The file has been read through by now; this makes a new one ready.
void SaveFile::CheckAndPrepare() {
  Query("PRAGMA journal_mode = WAL");
  Query("PRAGMA synchronous = FULL");
  Transact([this] {
    Query(
        "CREATE TABLE IF NOT EXISTS player (id INTEGER PRIMARY KEY, login TEXT NOT NULL UNIQUE, "
        "token_hash TEXT NOT NULL, key_hash TEXT UNIQUE, progress TEXT NOT NULL)");
    Query(("PRAGMA user_version = " + std::string(FORMAT_VERSION)).c_str());
  });
}

int64_t SaveFile::Now() const { return options.clock ? options.clock() : std::time(nullptr); }

void SaveFile::KeepCopy() {
  copiedAt = Now();
  try {
    WriteCopy(database.get(), CopyOf(name));
    hasChangedSinceCopy = false;
  } catch (const std::exception& trouble) {
    std::cerr << "Cannot keep a copy of the saved progress in " + name + ": " + trouble.what() + "\n";
  }
}

void SaveFile::Transact(const std::function<void()>& work) {
  Query("BEGIN IMMEDIATE");
  try {
    work();
    Query("COMMIT");
  } catch (...) {
    // Fails harmlessly where SQLite has rolled back by itself.
    sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  if (!copiedAt) return;  // In memory, or still opening.
  hasChangedSinceCopy = true;
  // A clock that is set back must not hold the copy until it has caught up.
  if (std::abs(Now() - *copiedAt) >= COPY_INTERVAL_SECONDS) KeepCopy();
}

std::optional<SaveFile::Credentials> SaveFile::FindLogin(const std::string& login) {
  const std::vector<Row> rows = Query("SELECT id, token_hash FROM player WHERE login = ?", {login});
  if (rows.empty()) return std::nullopt;
  return Credentials{std::stoi(rows[0][0]), rows[0][1]};
}

std::optional<int> SaveFile::FindSession(const std::string& keyHash) {
  const std::vector<Row> rows = Query("SELECT id FROM player WHERE key_hash = ?", {keyHash});
  if (rows.empty()) return std::nullopt;
  return std::stoi(rows[0][0]);
}

int SaveFile::AddPlayer(const std::string& login, const std::string& tokenHash, const Progress& progress) {
  Query("INSERT INTO player (login, token_hash, progress) VALUES (?, ?, ?)",
        {login, tokenHash, ToJson(progress)});
  return static_cast<int>(sqlite3_last_insert_rowid(database.get()));
}

void SaveFile::SetSession(int player, const std::string& keyHash) {
  Query("UPDATE player SET key_hash = ? WHERE id = ?", {keyHash, std::to_string(player)});
}

Progress SaveFile::Load(int player) {
  const std::string id = std::to_string(player);
  const std::vector<Row> rows = Query("SELECT progress FROM player WHERE id = ?", {id});
  if (rows.empty()) Fail("it has no player " + id);
  try {
    return FromJson<Progress>(rows[0][0]);
  } catch (const JsonError& error) {
    Fail("the progress of player " + id + " is damaged (" + error.what() + ")");
  }
}

void SaveFile::Store(int player, const Progress& progress) {
  Query("UPDATE player SET progress = ? WHERE id = ?", {ToJson(progress), std::to_string(player)});
}

std::vector<SaveFile::Row> SaveFile::Query(const char* sql, const Row& arguments) {
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v2(database.get(), sql, -1, &prepared, nullptr) != SQLITE_OK)
    Fail(sqlite3_errmsg(database.get()));
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
  for (int index = 1; const std::string& argument : arguments) {
    sqlite3_bind_text(prepared, index++, argument.data(), static_cast<int>(argument.size()), SQLITE_STATIC);
  }

  std::vector<Row> rows;
  int result = SQLITE_OK;
  while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
    Row& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
      const unsigned char* text = sqlite3_column_text(prepared, column);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  if (result != SQLITE_DONE) Fail(sqlite3_errmsg(database.get()));
  return rows;
}

void SaveFile::Fail(const std::string& problem, bool isLost) const {
  throw SaveError("Cannot use the saved progress in " + name + ": " + problem, name, isLost);
}

}  // namespace velmora::localserver
