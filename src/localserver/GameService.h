#pragma once

#include <atomic>
#include <mutex>

#include "localserver/ServerOptions.h"
#include "localserver/actions/Actions.h"
#include "localserver/storage/SaveFile.h"

namespace velmora::localserver {

/// Reads a file of content/saves/ by its name. Throws a ContentError when there is none.
SampleSave LoadSampleSave(const std::filesystem::path& contentFolder, const std::string& name);

/// The game server without its transport: request bodies in, reply bodies out. Each call is one transaction,
/// and any thread may make it. A Refusal or a JsonError means that nothing has changed.
class GameService {
 public:
  explicit GameService(const ServerOptions& options);

  const Content& Definitions() const { return content; }

  std::string SignIn(std::string_view body);
  /// Throws a Refusal unless the key belongs to a session.
  void CheckKey(const std::string& key);
  const std::string& StaticData(const std::string& key);
  std::string Profile(const std::string& key);
  /// A request with an id that has been served already is answered as it was then, and changes nothing.
  std::string Act(const std::string& key, std::string_view body, const std::string& requestId = "");
  std::string Buy(const std::string& key, std::string_view body, const std::string& requestId = "");

  void AdvanceTime(std::chrono::seconds time) { timeShift += time.count(); }
  /// Changes the player who signed in last; before anyone has, the next one to do so.
  void EditPlayer(std::function<void(Player&)> edit);
  Progress LastPlayersProgress();
  /// Why the save was taken from its copy; empty when it was not.
  const std::string& SaveRecovery() const { return save.Recovery(); }

 private:
  Moment Now() const { return clock() + timeShift; }
  int PlayerWith(const std::string& key);
  /// Loads the player, lets the time pass, runs the step and stores the result.
  SRIProfile Update(int playerId, const std::function<void(Player&)>& step);
  SRIProfile Serve(const std::string& key, const std::function<void(Player&)>& step);
  int Register(const std::string& login, const std::string& tokenHash);

  const Content content;
  const std::string staticDataReply;
  const std::optional<SampleSave> sample;
  const Actions actions;
  const std::function<Moment()> clock;
  std::atomic<Moment> timeShift = 0;

  std::mutex mutex;  ///< Guards all below.
  SaveFile save;
  std::mt19937 random;
  std::optional<int> lastPlayer;
  std::vector<std::function<void(Player&)>> waitingEdits;
};

}  // namespace velmora::localserver
