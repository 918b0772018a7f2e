// What is loaded when: the manifest, the initial groups, the girls and the events.
#include "core/resources/AssetBundleManager.h"

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "engine/base/Time.h"
#include "engine/platform/Device.h"
#include "engine/resources/BundleCache.h"
#include "engine/scene/AsyncUtil.h"

namespace velmora {
namespace {

// The manifest travels as an asset inside a bundle of its own, so it goes through the same
// download path as the other bundles.
constexpr const char* MANIFEST_BUNDLE = "android";
constexpr const char* MANIFEST_ASSET = "assetbundlemanifest";
/// A line for each bundle: a thousand times what the manifest of a few dozen bundles needs.
constexpr std::size_t MANIFEST_BUNDLE_BYTES = std::size_t{1} << 20;
constexpr double SLOW_DOWNLOAD_SECONDS = 1;

using Names = std::vector<std::string>;

std::string BaseBundle(int girlId) { return Format("girl_{0}_base", girlId); }
std::string AdditionalBundle(int girlId) { return Format("girl_{0}_additional", girlId); }

// Without a configuration, or without an order in it, the result is a default order; the start
// then depends on the girls' queues.
AssetBundleDownloadingOrder DownloadingOrder() {
  const std::optional<MainConfig>& config = Session().Config;
  return config && config->BundlesDownloadingOrder ? *config->BundlesDownloadingOrder
                                                   : AssetBundleDownloadingOrder();
}

// Keeps the order of first appearance, which is also the download order. Adding b and c to a and b
// gives a, b, c.
void AppendNew(Names& list, const Names& names) {
  for (const std::string& name : names) {
    if (std::ranges::find(list, name) == list.end()) list.push_back(name);
  }
}

// Takes the list by value, so the queue that the caller passes in is not changed.
Names WithEnabledGroups(Names list, const std::vector<BundleGroup>& groups) {
  for (const BundleGroup& group : groups) {
    if (group.EnabledInBuild) AppendNew(list, group.Bundles);
  }
  return list;
}

/// None when no group names the event.
Names DungeonEventBundles(int eventId) {
  const AssetBundleDownloadingOrder order = DownloadingOrder();
  for (const BundleGroup& group : order.DungeonEvents) {
    // A group serves the event whose id its name spells out: the group "12" belongs to event 12.
    if (ParseInt(group.GroupName) == eventId) return group.Bundles;
  }
  return {};
}

}  // namespace

void AssetBundleManager::Init(const std::string& /*countryCode*/) {
  currentPlatform = "hendari";
  applicationVersion = Service<Device>().applicationVersion;
  // Throws when there is no configuration yet, so Init cannot come before the configuration has
  // been loaded.
  bundleURL = Session().Config.value().AndroidProductionBundleURL;
  // Two at once, after a quick restart, would take the manifest bundle away from each other.
  preparation.Stop();
  preparation = AsyncUtil::Execute(PrepareManager());
}

Routine AssetBundleManager::PrepareManager() {
  // The cache serves the manifest of the last run, which tells what has changed since.
  co_await LoadBundleWrapper(MANIFEST_BUNDLE, Hash128());
  // Without a readable cached manifest this is empty, and RemoveUnusedBundles then finds nothing
  // to clean.
  const BundleManifest previous = ReadManifest().value_or(BundleManifest());

  std::optional<BundleManifest> current;
  for (RetryPause pause = BundleRetryPause(); !current;) {
    // LoadBundle returns at once for a held bundle, and a cached copy would be served again. Both
    // must go before the manifest can be fetched anew, and the wait below lets the clearing finish
    // first.
    bundles.erase(MANIFEST_BUNDLE);
    BundleCache::ClearAllCachedVersions(MANIFEST_BUNDLE);
    while (!BundleCache::CachedVersions(MANIFEST_BUNDLE).empty()) co_await NextFrame();
    co_await LoadBundleWrapper(MANIFEST_BUNDLE, Hash128());
    current = ReadManifest();
    if (current) break;
    // Nothing else can load without it.
    OnStillTrying.Raise();
    co_await PauseBeforeRetry(pause);
  }
  // The manifest is set before the ready flag and the event, because those who wait for either go
  // on to look up hashes in it.
  manifest = std::move(current);
  RemoveUnusedBundles(*manifest, previous);
  isManagerReady = true;
  OnManagerReady.Raise();
}

std::size_t AssetBundleManager::CeilingBytesOf(const std::string& bundleName) const {
  // The manifest cannot state its own size before it has been read, so its bundle gets a fixed
  // ceiling.
  if (bundleName == MANIFEST_BUNDLE) return MANIFEST_BUNDLE_BYTES;
  return manifest ? manifest->SizeOf(bundleName) : 0;
}

std::optional<BundleManifest> AssetBundleManager::ReadManifest() const {
  if (!bundles.contains(MANIFEST_BUNDLE)) return std::nullopt;
  const auto asset = GetAsset<TextAsset>(MANIFEST_BUNDLE, MANIFEST_ASSET);
  return asset ? BundleManifest::Parse(asset->text) : std::nullopt;
}

void AssetBundleManager::RemoveUnusedBundles(const BundleManifest& newManifest,
                                             const BundleManifest& oldManifest) {
  // If the old manifest lists a, b and c, and the new one has a unchanged, b with another hash and
  // no c, the caches of c and b are cleared. Bundles that only the new manifest names have nothing
  // to clear.
  Names gone, changed;
  for (const auto& [name, hash] : oldManifest.hashes) {
    if (!newManifest.hashes.contains(name)) {
      gone.push_back(name);
    } else if (newManifest.HashOf(name) != hash) {
      changed.push_back(name);
    }
  }
  AppendNew(gone, changed);
  for (const std::string& name : gone) {
    Console::Info(name + " was cleaned");
    BundleCache::ClearAllCachedVersions(name);
  }
}

void AssetBundleManager::LoadInitialBundles(Callback<> onBundlesLoadedCallback) {
  AsyncUtil::Execute(LoadBundles(), std::move(onBundlesLoadedCallback));
}

Routine AssetBundleManager::LoadBundles() {
  while (!isManagerReady) co_await NextFrame();
  // No frame passes between setting this flag and reading the queues. A girl requested earlier is
  // in a queue, and one requested later starts her own download, so none is missed.
  initialLoadStarted = true;

  const AssetBundleDownloadingOrder order = DownloadingOrder();
  Names main = WithEnabledGroups(queuedBaseGirls, order.BundlesForDownloadMain);
  Names background = WithEnabledGroups(queuedAdditionalGirls, order.BundlesForDownloadBackground);
  // A new player starts as early as can be; a returning one may open any screen at once.
  const bool isReturning = StaticData::Data().Profile.IsFirstScenarioComplete;
  // The exchange leaves the background list empty, so the separate background load at the end is
  // not started as well.
  if (isReturning) AppendNew(main, std::exchange(background, {}));

  // Counted after the lists are merged: 6 main and 4 other background bundles make a total of 10
  // for a returning player and 6 for a new one.
  loadingProgress = std::make_shared<LoadingProgress>(static_cast<int>(main.size()));
  OnLoadingProgress.Raise(isReturning ? ProgressKind::Fake : ProgressKind::Real, loadingProgress);
  co_await LoadUntilHeld(main, IsAwaited::Yes);
  Console::Info("all main bundles were loaded");
  // Not awaited, so the callback of LoadInitialBundles does not wait for the background bundles.
  if (!background.empty()) AsyncUtil::Execute(LoadUntilHeld(background));
}

void AssetBundleManager::TryLoadGirl(const GirlStaticData& girlToLoad) {
  RequestGirlBundle(BaseBundle(girlToLoad.Id), queuedBaseGirls);
  if (girlToLoad.State != GirlState::Locked)
    RequestGirlBundle(AdditionalBundle(girlToLoad.Id), queuedAdditionalGirls);
}

void AssetBundleManager::RequestGirlBundle(const std::string& bundleName, Names& queue) {
  // Profiles ask for the same girls again and again; a bundle that already has a progress entry is
  // being loaded or is held.
  if (progress.contains(bundleName)) return;
  if (initialLoadStarted) {
    AsyncUtil::Execute(LoadUntilHeld({bundleName}));
  } else {
    AppendNew(queue, {bundleName});
  }
}

bool AssetBundleManager::IsGirlBaseConetntLoaded(int girlID) const {
  return bundles.contains(BaseBundle(girlID));
}

bool AssetBundleManager::IsGirlFullLoaded(int girlID) const {
  return IsGirlBaseConetntLoaded(girlID) && bundles.contains(AdditionalBundle(girlID));
}

void AssetBundleManager::TryLoadDungeonEvent(int eventID) {
  if (!isManagerReady) {
    // The handler needs its own subscription to remove itself, hence the shared pointer that is
    // filled after the lambda is made. Without the removal, a second preparation would trigger the
    // request again.
    const auto handler = std::make_shared<Subscription>();
    *handler = OnManagerReady.Add(this, [this, eventID, handler] {
      OnManagerReady.Remove(*handler);
      TryLoadDungeonEvent(eventID);
    });
    return;
  }
  const Names names = DungeonEventBundles(eventID);
  // The bundles load one after another, so while the first is on its way the others have no
  // progress yet. One requested name is therefore enough to treat the event as requested.
  const auto isRequested = [&](const std::string& name) { return progress.contains(name); };
  if (!names.empty() && std::ranges::none_of(names, isRequested))
    AsyncUtil::Execute(LoadDungeonEvent(eventID, names));
}

Routine AssetBundleManager::LoadDungeonEvent(int eventID, Names names) {
  const double start = Time().utcNow();
  co_await LoadBundlesOrdered(names);
  // Covers the first attempt at all the bundles, not the retries that follow.
  if (const double elapsed = Time().utcNow() - start; elapsed > SLOW_DOWNLOAD_SECONDS) {
    const auto event = FindById(StaticData::Data().DungeonEvents, eventID);
    OnSlowEventDownload.Raise(event ? std::optional(event->Title) : std::nullopt, ToText(elapsed));
  }
  co_await TryReloadBundles(names);
}

void AssetBundleManager::TryUnloadDungeonEvent(int eventID) {
  for (const std::string& name : DungeonEventBundles(eventID)) {
    // Without a progress entry the bundle is no longer retried by TryReloadBundles, and a later
    // TryLoadDungeonEvent can request it again.
    progress.erase(name);
    if (bundles.erase(name) > 0) BundleCache::ClearAllCachedVersions(name);
  }
}

bool AssetBundleManager::IsDungeonEventBundlesLoaded(int eventID) const {
  return std::ranges::all_of(DungeonEventBundles(eventID),
                             [&](const std::string& name) { return GetLoadProgress(name) > 0; });
}

void AssetBundleManager::OnQuit() {
  manifest.reset();
  bundles.clear();
  progress.clear();
  loadRoutines.clear();
}

}  // namespace velmora
