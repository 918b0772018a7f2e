#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include "localserver/Visitor.h"
#include "localserver/storage/SaveFile.h"

namespace velmora::localserver {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class Save : public testing::Test {
 protected:
  Save() { options.SavePath = folder.Path / "progress.sqlite"; }

  void MakePlayer() {
    const LocalServer server(options);
    Visitor(server.Address()).SignIn();
  }

  void ExpectRejectedAndUntouched() {
    const std::string before = folder.Read("progress.sqlite");
    EXPECT_THAT([&] { LocalServer server(options); },
                ThrowsMessage<SaveError>(HasSubstr(options.SavePath.string())));
    EXPECT_EQ(folder.Read("progress.sqlite"), before);
  }

  ScratchFolder folder;
  ServerOptions options = TestOptions();
};

TEST_F(Save, HoldsNoSecretInTheClear) {
  std::string key;
  {
    const LocalServer server(options);
    key = Visitor(server.Address()).SignIn("ada", "a token").key;
  }
  const std::string bytes = folder.Read("progress.sqlite");
  EXPECT_THAT(bytes, HasSubstr("ada"));
  for (const std::string& secret : {key, std::string("a token"), std::string("its secret")}) {
    EXPECT_THAT(bytes, Not(HasSubstr(secret)));
  }
}

TEST_F(Save, ThatIsDamagedStopsTheStartAndIsLeftAlone) {
  MakePlayer();
  const std::string sound = folder.Read("progress.sqlite");

  sqlite3* database = nullptr;
  sqlite3_open(options.SavePath.c_str(), &database);
  sqlite3_exec(database, "UPDATE player SET progress = '{\"cash\": '", nullptr, nullptr, nullptr);
  sqlite3_close(database);
  ExpectRejectedAndUntouched();

  for (const std::string& damaged : {sound.substr(0, sound.size() / 2), std::string(4096, 'x')}) {
    folder.Write("progress.sqlite", damaged);
    ExpectRejectedAndUntouched();
  }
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
  const rlimit none{0, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &none);
  const Visitor::Reply reply = visitor.Send("refill_energy");
  setrlimit(RLIMIT_FSIZE, &usual);

  EXPECT_EQ(reply.Status, 500);
  EXPECT_THAT(reply.Body, HasSubstr("progress.sqlite"));
  EXPECT_EQ(server.SavedProgress().crystals, crystals);
  EXPECT_EQ(visitor.Act("refill_energy").diff->hard_currency_count, crystals - 20);
}

}  // namespace
}  // namespace velmora::localserver
