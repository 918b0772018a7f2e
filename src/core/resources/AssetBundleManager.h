#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "core/resources/ResourceData.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/Package.h"
#include "engine/scene/RetryPause.h"
#include "engine/scene/Singleton.h"

namespace velmora {

struct GirlStaticData;

/// Downloads the asset bundles and holds them: the manifest first, then the configured groups, and a girl's
/// or an event's bundles on demand. A failed download is tried again until it succeeds.
class AssetBundleManager : public Singleton<AssetBundleManager> {
 public:
  /// The counter that the splash screen shows. It goes on counting after the start, beyond 1.
  class LoadingProgress {
   public:
    explicit LoadingProgress(int maxBundlesCount) : m_MaxBundlesCount(maxBundlesCount) {}
    void AddProgress() { ++m_BundlesLoaded; }
    /// 1 when there is nothing to load.
    float Progress() const { return m_MaxBundlesCount > 0 ? float(m_BundlesLoaded) / m_MaxBundlesCount : 1; }

   private:
    int m_BundlesLoaded = 0;
    int m_MaxBundlesCount;
  };

  /// Whether the splash screen should show the counter, or a bar that moves by itself.
  enum class ProgressKind { Real, Fake };

  /// Fetches the manifest and cleans the cache by it. The main configuration must be there.
  void Init(const std::string& countryCode);
  /// Calls back when the bundles that the first screen needs are held; the others follow.
  void LoadInitialBundles(Callback<> onBundlesLoadedCallback);

  /// Her base bundle, and her additional one unless she is locked.
  void TryLoadGirl(const GirlStaticData& girlToLoad);
  bool IsGirlBaseConetntLoaded(int girlID) const;
  bool IsGirlFullLoaded(int girlID) const;

  void TryLoadDungeonEvent(int eventID);
  void TryUnloadDungeonEvent(int eventID);
  /// True too for an event that has no bundles.
  bool IsDungeonEventBundlesLoaded(int eventID) const;

  /// 1 for a bundle that is held, else 0.
  int GetLoadProgress(const std::string& bundleName) const;
  /// Whether it was held. Only the cache of one that was not is cleared.
  bool UnloadBundle(const std::string& bundleName, bool removeCache = true);

  /// Null, with a logged error, when the bundle is not held or lacks the asset.
  template <class T>
  std::shared_ptr<const T> GetAsset(const std::string& bundleName, const std::string& assetName) const {
    const auto held = bundles.find(bundleName);
    auto asset = held == bundles.end() ? nullptr : held->second->LoadByName<T>(assetName);
    if (!asset) ReportMissingAsset(bundleName, assetName);
    return asset;
  }
  /// Calls back when `WhenBundleIsLoaded` does.
  template <class T>
  void GetAssetAsync(std::string bundleName, std::string assetName, AssetCallback<T> onAssetLoaded) {
    WhenBundleIsLoaded(bundleName, {this, [=, this] { onAssetLoaded(GetAsset<T>(bundleName, assetName)); }});
  }
  /// Calls back at once for a held bundle, and after one attempt, good or bad, for one that nobody has asked
  /// for yet. For any other it never does.
  void WhenBundleIsLoaded(const std::string& bundleName, Callback<> callback);

  /// Raised when the manifest is there.
  Event<> OnManagerReady;

  // What the manager needs of the server client and the splash screen; the application wires it.

  /// Asked in every frame of a download. It calls back when the device is online; until then the download
  /// waits.
  Callback<Callback<>> checkInternetConnection;
  Event<ProgressKind, std::shared_ptr<const LoadingProgress>> OnLoadingProgress;
  /// A download that the start waits for has failed, and is being tried again.
  Event<> OnStillTrying;
  /// A dungeon event's bundles took more than a second: its title if it is known, and the seconds as text.
  Event<const std::optional<std::string>&, const std::string&> OnSlowEventDownload;

 private:
  using Names = std::vector<std::string>;
  /// A download that fails is tried again without end, but ever less often, so that a broken host is not
  /// flooded.
  static constexpr RetryPause BundleRetryPause() { return {0.5f, 10}; }
  /// Whether the start waits for the bundles, and the player should hear of a failure.
  enum class IsAwaited { No, Yes };

  Routine PrepareManager();
  std::optional<BundleManifest> ReadManifest() const;
  static void RemoveUnusedBundles(const BundleManifest& newManifest, const BundleManifest& oldManifest);

  Routine LoadBundles();
  Routine LoadDungeonEvent(int eventID, Names names);
  void RequestGirlBundle(const std::string& bundleName, Names& queue);

  Routine LoadUntilHeld(Names names, IsAwaited isAwaited = IsAwaited::No);
  Routine LoadBundlesOrdered(Names names);
  Routine TryReloadBundles(Names bundlesToReload, IsAwaited isAwaited = IsAwaited::No);
  Routine LoadBundleWrapper(std::string bundleName, Hash128 hash);
  Routine LoadBundle(std::string bundleName, Hash128 hash);
  /// The most that a download of the bundle may hold: what the manifest says it holds.
  std::size_t CeilingBytesOf(const std::string& bundleName) const;
  /// The pause's next length, but none when a download in between has waited for the network.
  Wait PauseBeforeRetry(RetryPause& pause);
  Routine NextFrameOnline();
  void RecordProgress(const std::string& bundleName, float fraction);
  void CacheBundle(const std::shared_ptr<Package>& bundle);

  static void ReportMissingAsset(const std::string& bundleName, const std::string& assetName);
  void OnQuit() override;

  /// The bundles that are held.
  std::map<std::string, std::shared_ptr<Package>> bundles;
  /// For every bundle that has been asked for: 1 once it is held, and less until then.
  std::map<std::string, float> progress;
  /// The bundles for which a load has been started.
  std::set<std::string> loadRoutines;

  std::string bundleURL;
  std::string currentPlatform;
  std::string applicationVersion;
  std::optional<BundleManifest> manifest;
  RoutineHandle preparation;
  bool isManagerReady = false;
  /// A download has waited for the player to say that the device is online again; the next attempt at
  /// what failed meanwhile is made at once.
  bool hasWaitedForNetwork = false;

  bool initialLoadStarted = false;
  std::shared_ptr<LoadingProgress> loadingProgress;
  Names queuedBaseGirls;
  Names queuedAdditionalGirls;
  std::mutex mutex;
};

}  // namespace velmora
