// How a bundle comes to be held, and stops being so.
#include "core/log/MainLogger.h"
#include "core/resources/AssetBundleManager.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/BundleRequest.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AsyncUtil.h"

namespace velmora {
namespace {

/// A download may have all its bytes and still fail, and only a progress below 1 gets it retried.
constexpr float MAX_UNHELD_PROGRESS = 0.99f;

}  // namespace

Routine AssetBundleManager::LoadUntilHeld(Names names, IsAwaited isAwaited) {
  co_await LoadBundlesOrdered(names);
  co_await TryReloadBundles(names, isAwaited);
}

// Loads one bundle at a time in the given order. A failed one does not stop the rest;
// TryReloadBundles picks it up afterwards. The manifest is checked before each name, since OnQuit
// may reset it during an earlier download.
Routine AssetBundleManager::LoadBundlesOrdered(Names names) {
  for (const std::string& name : names) {
    while (!manifest) co_await NextFrame();
    co_await LoadBundleWrapper(name, manifest->HashOf(name));
  }
}

// Each round gathers the names whose progress is still below 1, pauses and loads just those. If a
// and c are held and b stopped at 0.4, only b is tried again. The routine ends when nothing is
// left.
Routine AssetBundleManager::TryReloadBundles(Names bundlesToReload, IsAwaited isAwaited) {
  for (RetryPause pause = BundleRetryPause();;) {
    Names notLoaded;
    std::string listed;
    for (const std::string& name : bundlesToReload) {
      // A name without an entry has been unloaded in the meantime, so it is dropped instead of
      // being fetched again.
      if (!progress.contains(name) || progress[name] >= 1) continue;
      listed += notLoaded.empty() ? name : " " + name;
      notLoaded.push_back(name);
    }
    Console::Info(ToText(notLoaded.size()) + " bundles didn't load: " + listed);
    if (notLoaded.empty()) co_return;
    if (isAwaited == IsAwaited::Yes) OnStillTrying.Raise();
    co_await PauseBeforeRetry(pause);
    co_await LoadBundlesOrdered(notLoaded);
  }
}

Routine AssetBundleManager::LoadBundleWrapper(std::string bundleName, Hash128 hash) {
  loadRoutines.insert(bundleName);
  co_await LoadBundle(bundleName, hash);
}

Routine AssetBundleManager::LoadBundle(std::string bundleName, Hash128 hash) {
  if (bundles.contains(bundleName)) co_return;
  Console::Info("Start loading bundle: " + bundleName);
  // The address template takes the platform joined to the application version, then the bundle's
  // name.
  BundleRequest request(Format(bundleURL, currentPlatform + "-" + applicationVersion, bundleName), bundleName,
                        hash, CeilingBytesOf(bundleName));
  while (!request.IsDone()) {
    RecordProgress(bundleName, request.Progress());
    co_await NextFrameOnline();
  }
  if (!request.Bundle()) {
    MainLogger::Log(LogErrorType::BunleNetworkError, "An error was occured: " + request.Error());
    // The progress recorded so far stays below 1, which is how the retry recognises the failure.
    co_return;
  }
  Console::Info("Complete loading bundle: " + bundleName);
  CacheBundle(request.Bundle());
}

Wait AssetBundleManager::PauseBeforeRetry(RetryPause& pause) {
  // After the player has said that the device is online again, it is the player who asks for the attempt.
  if (!std::exchange(hasWaitedForNetwork, false)) return pause.Next();
  // Starts the series of pauses afresh, so failures from before the network wait do not lengthen
  // the next pause.
  pause = BundleRetryPause();
  return NextFrame();
}

Routine AssetBundleManager::NextFrameOnline() {
  // The flag is shared with the callback, which may answer after several frames. If no check is
  // wired, it starts as true and the loop lasts a single frame.
  const auto isOnline = std::make_shared<bool>(!checkInternetConnection);
  checkInternetConnection(Callback<>::Unowned([isOnline] { *isOnline = true; }));
  do {
    co_await NextFrame();
    if (!*isOnline) hasWaitedForNetwork = true;
  } while (!*isOnline);
}

void AssetBundleManager::RecordProgress(const std::string& bundleName, float fraction) {
  // A second, slower download of a bundle must not take back what the first has achieved.
  if (!bundles.contains(bundleName)) progress[bundleName] = std::min(fraction, MAX_UNHELD_PROGRESS);
}

void AssetBundleManager::CacheBundle(const std::shared_ptr<Package>& bundle) {
  const std::scoped_lock lock(mutex);
  const std::string& name = bundle->Name();
  // Two downloads of one bundle can overlap. The first to finish is kept, and the early return
  // stops the second from being mounted or counted again.
  if (!bundles.emplace(name, bundle).second) {
    MainLogger::Log(LogErrorType::Info, "Trying to cache already download bundle. Aborted: " + name);
    return;
  }
  progress[name] = 1;
  Resources::Mount(bundle);
  Console::Info("Bundle was cached: " + name);
  if (loadingProgress) {
    loadingProgress->AddProgress();
    OnLoadingProgress.Raise(ProgressKind::Real, loadingProgress);
  }
}

int AssetBundleManager::GetLoadProgress(const std::string& bundleName) const {
  const auto found = progress.find(bundleName);
  // The cast cuts off the fraction, so 0.99 gives 0 and only a held bundle gives 1.
  return found == progress.end() ? 0 : static_cast<int>(found->second);
}

bool AssetBundleManager::UnloadBundle(const std::string& bundleName, bool removeCache) {
  progress.erase(bundleName);
  // Without this, WhenBundleIsLoaded would take the bundle for one that is still loading and never
  // call back.
  loadRoutines.erase(bundleName);
  if (bundles.erase(bundleName) > 0) return true;
  if (removeCache) BundleCache::ClearAllCachedVersions(bundleName);
  return false;
}

void AssetBundleManager::WhenBundleIsLoaded(const std::string& bundleName, Callback<> callback) {
  if (bundles.contains(bundleName)) {
    callback();
  } else if (!loadRoutines.contains(bundleName)) {
    // There is no retry on this path, so the callback also runs after a failed download;
    // GetAssetAsync then passes on a null asset.
    AsyncUtil::Execute(LoadBundlesOrdered({bundleName}), std::move(callback));
  }
}

void AssetBundleManager::ReportMissingAsset(const std::string& bundleName, const std::string& assetName) {
  MainLogger::Log(LogErrorType::CriticalError,
                  "Can't found resource ing bundle " + bundleName + ". ResourceID = " + assetName);
}

}  // namespace velmora
