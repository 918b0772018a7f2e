#pragma once

#include <deque>
#include <mutex>

#include "engine/scene/Singleton.h"
#include "server/analytics/Analytics.h"

namespace velmora {

/// The boot object. From its creation it leads the game to the first screen: configuration, technical works,
/// version, sign-in, content and profile, bundles. What it learns on the way is in `Session()`.
class MainInterface : public Singleton<MainInterface> {
 public:
  struct Hosts {
    /// Where the main configuration lies.
    std::string content;
    /// The publishing platform's web site.
    std::string platform = "https://example.org";
  };

  MainInterface() = default;
  /// A save that was restored from its copy is told to the player over the first screen.
  explicit MainInterface(Hosts hosts, bool isSaveRestored = false)
      : hosts(std::move(hosts)), isSaveRestored(isSaveRestored) {}

  /// Starts over from the splash screen, with a new session.
  void ReInit();

  /// Has the action run in the next frame. Any thread may call this, on a reference that it was handed.
  void ExecuteInMainThread(std::function<void()> action);

  /// Whether the latest start or restart has reached its first screen.
  bool HasArrived() const { return hasArrived; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnFocus(bool hasFocus) override;

  void Init(bool isRestart);
  void StartLoadingConfig();
  Routine LoadConfig();
  Routine WaitForNetwork();
  /// Sets the splash's note that the start is still trying, or takes it away with an empty key.
  static void ShowStillTrying(const std::string& key);
  void CheckServerWorks();
  void CheckClientVersion(Callback<> success);
  void AskForUpdate();
  void SignIn();
  void OnServerConnected();
  void OnProfileLoaded();
  void OnBundlesLoaded();
  Routine CompleteLoading();
  void OnLoadingFailed();

  /// Makes a step that does nothing once the start-up has begun anew.
  Callback<> Step(void (MainInterface::*step)());
  /// The analytics of a step, with the time since the one before.
  template <class Record>
  ServerAnalyticRequestItem LoadingStep();
  /// Keeps it until a session is open, as one of the latest few.
  void CacheAnalyticEvent(ServerAnalyticRequestItem item);
  std::function<void()> TakeAction();

  Hosts hosts;
  /// Owns the callbacks of one start-up.
  std::unique_ptr<Object> attempt;
  bool hasArrived = false;
  bool isSaveRestored = false;

  double currentTime = 0;
  /// They wait for a session.
  std::vector<ServerAnalyticRequestItem> cachedAnalyticEvents;

  std::mutex mutex;  ///< Guards the actions.
  std::deque<std::function<void()>> actions;
};

}  // namespace velmora
