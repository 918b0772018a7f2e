// The server as a process of its own, killed again and again. `./stress kills` does it 200 times.

#include <gmock/gmock.h>
#include <signal.h>

#include <future>
#include <thread>

#include "engine/base/Format.h"
#include "localserver/Visitor.h"

namespace velmora::localserver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int GOAL = 171;
constexpr std::chrono::milliseconds LONGEST_PLAY(300);

class ServerProcess {
 public:
  /// Its standard error goes to the file, when one is named.
  explicit ServerProcess(const std::filesystem::path& dataFolder, const std::filesystem::path& errors = {}) {
    // The shell tells its process id, and then becomes the server.
    const std::string command = "echo $$; exec '" VELMORA_SERVER "' --data-dir '" + dataFolder.string() +
                                "'" + (errors.empty() ? "" : " 2>'" + errors.string() + "'");
    output = popen(command.c_str(), "r");
    if (!output || fscanf(output, "%d", &id) != 1) throw std::runtime_error("Cannot run " + command);
  }
  ~ServerProcess() {
    Kill();
    pclose(output);
  }

  /// Waits until it listens. Empty when it has ended instead.
  std::string Address() const {
    char address[64] = {};
    return fscanf(output, "%63s", address) == 1 ? address : "";
  }
  void Kill() const { kill(id, SIGKILL); }
  /// Asks it to end, as Ctrl+C does, and waits until it has.
  void Stop() const {
    kill(id, SIGTERM);
    while (fgetc(output) != EOF) {
    }
  }
  /// The future waits for the kill when it is destroyed.
  std::future<void> KillAfter(std::chrono::duration<double> delay) const {
    return std::async(std::launch::async, [this, delay] {
      std::this_thread::sleep_for(delay);
      Kill();
    });
  }

 private:
  FILE* output = nullptr;
  int id = 0;
};

int CountedBy(const Visitor& visitor) {
  const SRIProfile profile = visitor.Profile();
  for (const auto& [key, quest] : profile.player_quest.value()) {
    if (const auto* goal = quest.goals.Find(GOAL)) return goal->current_progress;
  }
  throw std::runtime_error("The quest is not open");
}

/// Most kills fall among the actions. Every fourth falls into the start, while the save is made or recovered.
TEST(Kill, LosesNoAcknowledgedActionAndTheNextStartWorks) {
  const char* wanted = std::getenv("VELMORA_KILLS");
  const int kills = wanted ? ParseInt(wanted).value() : 5;
  signal(SIGPIPE, SIG_IGN);
  std::mt19937 random(1);
  const auto partOf = [&](auto time) { return time * std::uniform_real_distribution()(random); };

  const ScratchFolder folder, otherFolder;
  const Clock::time_point launch = Clock::now();
  ASSERT_NE(ServerProcess(otherFolder.Path).Address(), "");
  const Clock::duration startTime = Clock::now() - launch;

  const std::string oneMore = Format("{{'goal_id': {0}, 'goal_progress': 1}}", GOAL);
  int acknowledged = 0;
  std::string unanswered;
  for (int killed = 0;; ++killed) {
    SCOPED_TRACE(Format("After {0} kills", killed));
    const ServerProcess server(folder.Path);
    if (killed % 4 == 0 && killed < kills) {
      server.KillAfter(startTime - partOf(startTime / 2)).wait();
      continue;
    }

    const std::string address = server.Address();
    ASSERT_NE(address, "");
    Visitor visitor(address);
    ASSERT_EQ(visitor.SignIn().error_message, "");
    // The action that was under way may have been saved without its reply getting out.
    ASSERT_THAT(CountedBy(visitor), testing::AnyOf(acknowledged, acknowledged + 1));
    // Sent again with its id, it counts once either way.
    if (!unanswered.empty()) {
      visitor.RequestId = unanswered;
      ASSERT_EQ(visitor.Act("update_quest_goal", oneMore).error_message, "");
      ASSERT_EQ(CountedBy(visitor), ++acknowledged);
    }
    if (killed == kills) break;

    visitor.RequestId = Format("{0}-first", killed);
    ASSERT_EQ(visitor.Act("update_quest_goal", oneMore).error_message, "");
    ++acknowledged;
    const std::future<void> killer = server.KillAfter(partOf(LONGEST_PLAY));
    for (int sent = 0;; ++acknowledged) {
      unanswered = visitor.RequestId = Format("{0}-{1}", killed, ++sent);
      if (visitor.Send("update_quest_goal", oneMore).Status != 200) break;
    }
  }
  std::printf("Survived %d kills among %d actions\n", kills, acknowledged);
}

/// The server on its own tells on its standard error what became of a spoilt save, and when nothing can stand
/// in for it, it ends with a failure and touches neither file.
TEST(Alone, TakesASpoiltSaveFromItsCopyOrEndsAndNamesIt) {
  const ScratchFolder folder;
  const std::filesystem::path errors = folder.Path / "errors.txt";
  {
    const ServerProcess server(folder.Path);
    Visitor visitor(server.Address());
    visitor.SignIn();
    ASSERT_EQ(visitor.Act("update_quest_goal", Format("{{'goal_id': {0}, 'goal_progress': 1}}", GOAL))
                  .error_message,
              "");
    server.Stop();
  }
  {
    // The kill leaves the journal with the second action in it, which must not be played onto the copy.
    const ServerProcess server(folder.Path);
    Visitor visitor(server.Address());
    visitor.SignIn();
    ASSERT_EQ(visitor.Act("update_quest_goal", Format("{{'goal_id': {0}, 'goal_progress': 1}}", GOAL))
                  .error_message,
              "");
    server.Kill();
  }
  const std::filesystem::path save = folder.Path / "progress.sqlite";
  std::filesystem::resize_file(save, 0);
  {
    const ServerProcess server(folder.Path, errors);
    Visitor visitor(server.Address());
    EXPECT_FALSE(visitor.SignIn().is_new_user);
    EXPECT_EQ(CountedBy(visitor), 1);
    server.Stop();
  }
  EXPECT_TRUE(std::filesystem::exists(save.string() + ".damaged-wal"));
  EXPECT_THAT(folder.Read("errors.txt"),
              testing::AllOf(testing::HasSubstr(save.string() + " could not be used"),
                             testing::HasSubstr("may be a little older")));

  folder.Write("progress.sqlite", "spoilt");
  folder.Write("progress.previous.sqlite", "");
  const int status = std::system(
      ("'" VELMORA_SERVER "' --data-dir '" + folder.Path.string() + "' 2>'" + errors.string() + "'").c_str());
  EXPECT_EQ(WEXITSTATUS(status), EXIT_FAILURE);
  EXPECT_THAT(folder.Read("errors.txt"),
              testing::HasSubstr("Cannot use the saved progress in " + save.string()));
  EXPECT_EQ(folder.Read("progress.sqlite"), "spoilt");
  EXPECT_EQ(folder.Read("progress.previous.sqlite"), "");
}

}  // namespace
}  // namespace velmora::localserver
