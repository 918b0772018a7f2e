#include "localserver/storage/SaveFile.h"

#include <sqlite3.h>

#include "engine/json/Json.h"

namespace velmora::localserver {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr std::string_view FORMAT_VERSION = "1";

}  // namespace

SaveFile::SaveFile(const std::filesystem::path& file)
    : name(file.empty() ? ":memory:" : std::filesystem::absolute(file).string()),
      database(nullptr, &sqlite3_close) {
  std::error_code reportedByOpening;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), reportedByOpening);
  sqlite3* opened = nullptr;
  const int result = sqlite3_open(name.c_str(), &opened);
  database.reset(opened);
  if (result != SQLITE_OK) Fail(sqlite3_errstr(result));
  sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
  CheckAndPrepare();
}

/// Everything is read before anything is written, so that a damaged save can still be rescued.
void SaveFile::CheckAndPrepare() {
  if (sqlite3_db_readonly(database.get(), "main") == 1) Fail("it cannot be written");
  if (const std::string verdict = Query("PRAGMA quick_check").at(0).at(0); verdict != "ok") {
    Fail("it is damaged (" + verdict + ")");
  }
  const bool isNew = Query("SELECT name FROM sqlite_master").empty();
  if (!isNew) {
    if (Query("PRAGMA user_version").at(0).at(0) != FORMAT_VERSION) Fail("it is not a save of this version");
    for (const Row& row : Query("SELECT id FROM player")) Load(std::stoi(row[0]));
  }

  Query("PRAGMA journal_mode = WAL");
  Query("PRAGMA synchronous = FULL");
  Transact([this] {
    Query(
        "CREATE TABLE IF NOT EXISTS player (id INTEGER PRIMARY KEY, login TEXT NOT NULL UNIQUE, "
        "token_hash TEXT NOT NULL, key_hash TEXT UNIQUE, progress TEXT NOT NULL)");
    Query(("PRAGMA user_version = " + std::string(FORMAT_VERSION)).c_str());
  });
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

void SaveFile::Fail(const std::string& problem) const {
  throw SaveError("Cannot use the saved progress in " + name + ": " + problem);
}

}  // namespace velmora::localserver
