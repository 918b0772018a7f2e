/*
 * Checks that progress outlives a lost, damaged or unwritable save, which is an SQLite database
 * with a copy kept next to it. A test typically lets one LocalServer write both files and close,
 * spoils them on disk, and opens another server on the same options. That server must either
 * recover from the copy and say so, or throw a SaveError and leave the files as they were. Closing
 * matters, because it brings the copy up to date, so servers live in their own scopes.
 */
#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

#include "localserver/Visitor.h"
#include "localserver/storage/SaveFile.h"

namespace velmora::localserver {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// Works over a connection of its own, also while a server has the file open, hence the wait of up
// to two seconds for a lock. A failed ASSERT_EQ leaves only this function, and requires it to
// return void.
void Execute(const fs::path& file, const std::string& sql) {
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  sqlite3_busy_timeout(database, 2000);
  ASSERT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(database);
}

/// Every player's crystals, in the order they came.
std::vector<int> CrystalsIn(const fs::path& file) {
  // Opened for reading only, so that looking at a copy cannot change it. A save without players
  // gives an empty list.
  sqlite3* database = nullptr;
  sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, "SELECT progress FROM player ORDER BY id", -1, &statement, nullptr);
  std::vector<int> crystals;
  while (sqlite3_step(statement) == SQLITE_ROW)
    crystals.push_back(
        FromJson<Progress>(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))).crystals);
  sqlite3_finalize(statement);
  sqlite3_close(database);
  return crystals;
}

/// What stands at a path, to see that nothing was written there.
std::string Snapshot(const fs::path& path) {
  // A folder is asked for first, since it exists too. An empty file gives an empty string, and so
  // differs from a missing one.
  if (fs::is_directory(path)) return "a folder";
  if (!fs::exists(path)) return "nothing";
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

/// The ways in which a bad disk or an unlucky player spoils a file of the closed server.
struct Damage {
  const char* Name;
  void (*Apply)(const fs::path& file);
};

// Tests pick entries by position, and recognise "missing" by its function, so new kinds of damage
// belong at the end.
const Damage DAMAGES[] = {
    {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
    {"missing", [](const fs::path& file) { fs::remove(file); }},
    {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
    {"garbage",
     [](const fs::path& file) { std::ofstream(file, std::ios::binary) << std::string(4096, 'x'); }},
    // Unreadable even to root, who reads a file of mode 000.
    {"a folder in its place",
     [](const fs::path& file) {
       fs::remove(file);
       // With something inside, the folder cannot be cleared away by a plain remove.
       fs::create_directories(file / "inside");
     }},
    {"a player's progress damaged",
     [](const fs::path& file) { Execute(file, "UPDATE player SET progress = '{\"cash\": '"); }},
};

class Save : public testing::Test {
 protected:
  Save() { options.SavePath = folder.Path / "progress.sqlite"; }

  fs::path Copy() const { return SaveFile::CopyOf(options.SavePath); }

  /// Closes with a copy of the player who has that many crystals.
  void MakePlayer(int crystals = 77, const std::string& login = "ada") {
    // The edit is made before anyone signs in and falls to the player who then does: after calls
    // for ada with 5 and bob with 6, both keep their own number. The server closes at the end of
    // the function.
    LocalServer server(options);
    server.EditPlayer([crystals](Player& player) { player.progress.crystals = crystals; });
    Visitor(server.Address()).SignIn(login);
  }

  void ExpectRefusedAndUntouched() {
    // Taken before the attempt, so that a server which repairs, moves or recreates either file on
    // its way to refusing is noticed.
    const std::string save = Snapshot(options.SavePath), copy = Snapshot(Copy());
    EXPECT_THAT([&] { LocalServer server(options); },
                ThrowsMessage<SaveError>(HasSubstr(options.SavePath.string())));
    EXPECT_EQ(Snapshot(options.SavePath), save);
    EXPECT_EQ(Snapshot(Copy()), copy);
  }

  ScratchFolder folder;
  ServerOptions options = TestOptions();
};

TEST_F(Save, HoldsNoSecretInTheClear) {
  std::string key;
  {
    // Closed before the file is read, so that everything it had to write is there.
    const LocalServer server(options);
    key = Visitor(server.Address()).SignIn("ada", "a token").key;
  }
  const std::string bytes = folder.Read("progress.sqlite");
  // The login can be found in the raw bytes, which shows that a secret stored as it is would be
  // found in the same way.
  EXPECT_THAT(bytes, HasSubstr("ada"));
  for (const std::string& secret : {key, std::string("a token"), std::string("its secret")}) {
    EXPECT_THAT(bytes, Not(HasSubstr(secret)));
  }
}

TEST_F(Save, ThatIsLostOrDamagedIsTakenFromItsCopyAndSaysSo) {
  for (const Damage& damage : DAMAGES) {
    SCOPED_TRACE(damage.Name);
    // Removes the folder itself as well, so each round starts from nothing and the server has to
    // make it again. SaveIsExpected is off meanwhile, since a first start has no save to expect.
    fs::remove_all(folder.Path);
    options.SaveIsExpected = false;
    MakePlayer();
    damage.Apply(options.SavePath);
    options.SaveIsExpected = true;

    const LocalServer server(options);
    EXPECT_THAT(server.SaveRecovery(), HasSubstr(options.SavePath.string()));
    EXPECT_THAT(server.SaveRecovery(), HasSubstr("may be a little older"));
    Visitor visitor(server.Address());
    EXPECT_FALSE(visitor.SignIn().is_new_user);
    // The number given by MakePlayer can only have come from the copy, the save itself being
    // spoilt.
    EXPECT_EQ(server.SavedProgress().crystals, 77);
    // Only a missing save leaves nothing to put aside. The kinds are told apart by comparing their
    // functions.
    EXPECT_EQ(fs::exists(options.SavePath.string() + ".damaged"), damage.Apply != DAMAGES[1].Apply)
        << "A spoilt save is left aside for whoever wants to rescue something of it";
    // The restored file must be readable and writable by its owner alone.
    EXPECT_EQ(fs::status(options.SavePath).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(Save, WithoutACopyThatReadsIsRefusedAndNothingIsWritten) {
  const Damage* const missing = &DAMAGES[1];
  for (const Damage& damage : DAMAGES) {
    // Pairs every damage to the save with five kinds of damage to the copy, thirty rounds in all,
    // so neither file can help the other.
    for (const Damage* copyDamage : {missing, &DAMAGES[0], &DAMAGES[3], &DAMAGES[4], &DAMAGES[5]}) {
      SCOPED_TRACE(std::string(damage.Name) + ", its copy " + copyDamage->Name);
      fs::remove_all(folder.Path);
      options.SaveIsExpected = false;
      MakePlayer();
      damage.Apply(options.SavePath);
      copyDamage->Apply(Copy());
      options.SaveIsExpected = true;
      ExpectRefusedAndUntouched();
    }
  }
}

TEST_F(Save, ThatIsMissingIsNewOnlyWhenNeitherAnAccountNorACopyShowsThatItWasPlayed) {
  // SaveIsExpected is left as the options have it, so here the copy alone gives away that someone
  // has played.
  MakePlayer();
  fs::remove(options.SavePath);
  {
    const LocalServer server(options);
    EXPECT_THAT(server.SaveRecovery(), HasSubstr("it is missing"));
    EXPECT_FALSE(Visitor(server.Address()).SignIn().is_new_user);
  }
  fs::remove(options.SavePath);
  // The server above has closed and left both files again, so both must go before the game counts
  // as new.
  fs::remove(Copy());
  const LocalServer server(options);
  EXPECT_EQ(server.SaveRecovery(), "");
  EXPECT_TRUE(Visitor(server.Address()).SignIn().is_new_user);
}

TEST_F(Save, ThatIsSoundButNotToBeUsedIsNotRolledBackToItsCopy) {
  MakePlayer();
  // A version that the server does not know is no damage: going back to the copy would throw away
  // progress that is still good.
  Execute(options.SavePath, "PRAGMA user_version = 99");
  ExpectRefusedAndUntouched();

  // Puts the version right first, while the file can still be written, so that the missing
  // permission is the only ground left for a refusal.
  Execute(options.SavePath, "PRAGMA user_version = 1");
  fs::permissions(options.SavePath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (access(options.SavePath.c_str(), W_OK) != 0) ExpectRefusedAndUntouched();  // Root writes anyway.
}

TEST_F(Save, ItsCopyFollowsCommitsOnceAMinuteAndTheClosing) {
  {
    LocalServer server(options);
    Visitor(server.Address()).SignIn();
    EXPECT_EQ(CrystalsIn(Copy()), std::vector<int>{}) << "Copied as it was found";
    server.EditPlayer([](Player& player) { player.progress.crystals = 1; });
    EXPECT_EQ(CrystalsIn(Copy()), std::vector<int>{});

    // Once the interval has passed, the next commit is copied. The commit after that falls within
    // a new interval and reaches the copy only when the server closes.
    server.AdvanceTime(std::chrono::seconds(SaveFile::COPY_INTERVAL_SECONDS));
    server.EditPlayer([](Player& player) { player.progress.crystals = 2; });
    EXPECT_EQ(CrystalsIn(Copy()), std::vector{2});
    server.EditPlayer([](Player& player) { player.progress.crystals = 3; });
    EXPECT_EQ(CrystalsIn(Copy()), std::vector{2});
  }
  EXPECT_EQ(CrystalsIn(Copy()), std::vector{3});
  EXPECT_EQ(fs::status(Copy()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A draft or one of SQLite's side files left beside the copy would mean that it was not finished
  // properly.
  for (const char* left : {".draft", "-wal", "-journal", "-shm"})
    EXPECT_FALSE(fs::exists(Copy().string() + left)) << left;
}

TEST_F(Save, ItsCopyGoesOnFollowingCommitsAfterTheClockIsSetBack) {
  LocalServer server(options);
  Visitor(server.Address()).SignIn();
  // The last copy now lies a day in the future. Waiting for a minute to pass since then would hold
  // back the next one for over a day.
  server.AdvanceTime(-std::chrono::hours(24));
  server.EditPlayer([](Player& player) { player.progress.crystals = 1; });
  EXPECT_EQ(CrystalsIn(Copy()), std::vector{1}) << "Not held for a day";
  server.EditPlayer([](Player& player) { player.progress.crystals = 2; });
  EXPECT_EQ(CrystalsIn(Copy()), std::vector{1}) << "Then once a minute again";
}

TEST_F(Save, ThatIsDamagedWhileInUseLeavesItsGoodCopyAlone) {
  MakePlayer(5, "ada");
  MakePlayer(6, "bob");
  {
    LocalServer server(options);
    Visitor(server.Address()).SignIn("bob");
    // Spoils the row of a player who is not signed in, so the one at play goes on without
    // noticing.
    Execute(options.SavePath, "UPDATE player SET progress = '[' WHERE login = 'ada'");
    server.AdvanceTime(std::chrono::seconds(SaveFile::COPY_INTERVAL_SECONDS));
    server.EditPlayer([](Player& player) { player.progress.crystals = 7; });
  }
  // The interval and the closing both called for a copy, yet the old one stays: ada's 5 is kept,
  // and bob has 6 and not the 7 of the damaged save.
  EXPECT_EQ(CrystalsIn(Copy()), (std::vector{5, 6}));
}

TEST_F(Save, ThatCannotBeWrittenFailsTheActionInsteadOfLosingIt) {
  const LocalServer server(options);
  Visitor visitor(server.Address());
  visitor.SignIn();
  const int crystals = server.SavedProgress().crystals;
  // A refill of full energy would be refused before anything is written.
  visitor.Act("start_game", "{'match_id': 'm'}");

  // With no room for files to grow, the disk is as good as full.
  signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit drops to 0. The hard one keeps its value, without which the limit could
  // not be raised again. Ignoring the signal matters as well, since it would end the process where
  // a failed write is wanted.
  const rlimit none{0, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &none);
  const Visitor::Reply reply = visitor.Send("refill_energy");
  // Lifted before anything is checked, because the limit holds for the whole process and not only
  // for the server.
  setrlimit(RLIMIT_FSIZE, &usual);

  EXPECT_EQ(reply.Status, 500);
  EXPECT_THAT(reply.Body, HasSubstr("progress.sqlite"));
  // The failed refill must not linger in memory either. The same request then succeeds and costs
  // its 20 once.
  EXPECT_EQ(server.SavedProgress().crystals, crystals);
  EXPECT_EQ(visitor.Act("refill_energy").diff->hard_currency_count, crystals - 20);
}

}  // namespace
}  // namespace velmora::localserver
