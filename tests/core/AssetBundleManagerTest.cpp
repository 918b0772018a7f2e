/*
 * Drives the bundle manager through loadings of published test packages and checks what it
 * requests, caches and reports. The fixture starts a game with a config of main, background and
 * event bundles; a test then calls BeginLoading(), lets time run through FinishLoading() or
 * RunFor(), and compares the list from TakeRequests(). Callbacks fill isLoaded and shown, and
 * shown keeps growing over several loadings until a test clears it.
 */
#include "core/resources/AssetBundleManager.h"

#include <gmock/gmock.h>

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/resources/BundleCache.h"
#include "packages/PackageBench.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using enum AssetBundleManager::ProgressKind;

class AssetBundleManagerTest : public testing::Test, public PackageBench {
 protected:
  AssetBundleManagerTest() {
    for (const char* name :
         {"main", "music", "extra", "isle", "girl_3_base", "girl_3_additional", "girl_5_base"}) {
      Publish(TestPackage(name).Text("note", name));
    }
    StartGame();
  }

  void StartGame() {
    Start();
    // In the URL template {0} becomes a folder with the application's version and {1} the bundle's
    // name. The group marked false names extra, which must therefore stay out of the requests of
    // an ordinary loading.
    Session().Config = MainConfig{
        .AndroidProductionBundleURL = UrlOf("{0}/{1}"),
        .BundlesDownloadingOrder = AssetBundleDownloadingOrder{
            .BundlesForDownloadMain = {{"Main", true, {"main", "girl_3_base"}}, {"Off", false, {"extra"}}},
            .BundlesForDownloadBackground = {{"Later", true, {"music"}}},
            .DungeonEvents = {{"no number", true, {"extra"}}, {"1", true, {"isle"}}}}};
    Bundles().OnLoadingProgress.Add(
        this, [this](auto kind, auto counter) { shown.emplace_back(kind, counter->Progress()); });
  }

  void BeginLoading() {
    // Without the reset an earlier loading would let FinishLoading() return at once.
    isLoaded = false;
    Bundles().Init("");
    Bundles().LoadInitialBundles({this, [this] { isLoaded = true; }});
  }
  bool FinishLoading() {
    return RunUntil([this] { return isLoaded; });
  }
  void LoadEverything() {
    BeginLoading();
    ASSERT_TRUE(FinishLoading());
    RunFor(0.5f);
  }

  static AssetBundleManager& Bundles() { return AssetBundleManager::Instance(); }
  static void AskForGirl(int id, GirlState state) {
    GirlStaticData girl;
    girl.Id = id;
    girl.State = state;
    Bundles().TryLoadGirl(girl);
  }

  bool isLoaded = false;
  std::vector<std::pair<AssetBundleManager::ProgressKind, float>> shown;
};

TEST_F(AssetBundleManagerTest, ANewPlayerStartsAfterTheMainBundlesAndTheRestFollows) {
  std::string firstUrl;
  Service<Http>().OnSend.Add(this, [&](const std::string& url, const std::string&) {
    if (firstUrl.empty()) firstUrl = url;
  });
  // With the first scenario still open, the loading waits for the main group alone: two bundles,
  // hence the steps 0, 0.5 and 1.
  StaticData::Data().Profile.IsFirstScenarioComplete = false;
  AskForGirl(3, GirlState::Avaliable);
  BeginLoading();
  ASSERT_TRUE(FinishLoading());
  EXPECT_EQ(firstUrl, UrlOf("hendari-" + Service<Device>().applicationVersion + "/android"));
  EXPECT_THAT(shown, ElementsAre(Pair(Real, 0), Pair(Real, 0.5), Pair(Real, 1)));
  EXPECT_TRUE(Bundles().IsGirlBaseConetntLoaded(3));
  EXPECT_FALSE(Bundles().IsGirlFullLoaded(3));

  RunFor(0.5f);
  EXPECT_TRUE(Bundles().IsGirlFullLoaded(3));
  // A locked girl gets her base bundle alone, and the repeated call adds no second download.
  AskForGirl(5, GirlState::Locked);
  AskForGirl(5, GirlState::Locked);
  RunFor(0.5f);
  EXPECT_THAT(TakeRequests(), ElementsAre("android", "android", "girl_3_base", "main", "girl_3_additional",
                                          "music", "girl_5_base"));
}

TEST_F(AssetBundleManagerTest, AReturningPlayerWaitsForAllAndFetchesOnlyWhatChanged) {
  LoadEverything();
  TakeRequests();
  shown.clear();
  // Music is the one bundle with a new version, so the second game requests the manifest and music
  // and takes the rest from the cache.
  Publish(TestPackage("music").Text("note", "new"));

  StartGame();
  StaticData::Data().Profile.IsFirstScenarioComplete = true;
  BeginLoading();
  ASSERT_TRUE(FinishLoading());
  EXPECT_THAT(TakeRequests(), ElementsAre("android", "music"));
  EXPECT_EQ(Bundles().GetAsset<TextAsset>("music", "note")->text, "new");
  // The cache has to be written before it is counted. One version means that the new music
  // replaced the old.
  BundleCache::WaitForWrites();
  EXPECT_EQ(BundleCache::CachedVersions("music").size(), 1);
  EXPECT_THAT(shown.front(), Pair(Fake, 0));
  EXPECT_THAT(shown.back(), Pair(Real, 1));
}

TEST_F(AssetBundleManagerTest, WaitsOutAMissingManifestADamagedBundleAndALostConnection) {
  // An empty manifest holds the loading up before its first progress report. The next Publish()
  // brings a usable one.
  Serve("android", "");
  BeginLoading();
  RunFor(2);
  EXPECT_TRUE(shown.empty());

  Publish(TestPackage("main"));
  Serve("main", "damaged");
  RunFor(2);
  EXPECT_FALSE(isLoaded);
  EXPECT_EQ(Bundles().GetLoadProgress("main"), 0);

  Callback<> whenOnline;
  // Keeps the callback without answering it, so the loading hangs on the connection check even
  // after a whole bundle is published.
  Bundles().checkInternetConnection = {this, [&](Callback<> callback) { whenOnline = callback; }};
  RunFor(0.1f);
  Publish(TestPackage("main"));
  RunFor(1);
  EXPECT_FALSE(isLoaded);
  // Replaced before whenOnline() is called, since a further check would otherwise just be stored
  // again.
  Bundles().checkInternetConnection = [](Callback<> callback) { callback(); };
  whenOnline();
  EXPECT_TRUE(FinishLoading());
}

TEST_F(AssetBundleManagerTest, ARestartKeepsTheBundlesThatWereLoadedOnDemand) {
  LoadEverything();
  AskForGirl(5, GirlState::Locked);
  RunFor(0.5f);
  LoadEverything();
  EXPECT_TRUE(Bundles().IsGirlBaseConetntLoaded(5));
}

TEST_F(AssetBundleManagerTest, TheSlowerOfTwoDownloadsLeavesTheBundleHeld) {
  // The first reply for main is held for 2 seconds. The second loading starts at 0.5 and has its
  // own reply by 1, so the full progress seen then comes from it. The late reply must not disturb
  // that, and the first loading must still finish.
  Service<Http>().HoldNextReply("main", 2);
  BeginLoading();
  RunFor(0.5f);
  Bundles().LoadInitialBundles({});
  RunFor(0.5f);
  EXPECT_EQ(Bundles().GetLoadProgress("main"), 1);
  EXPECT_TRUE(FinishLoading());
}

TEST_F(AssetBundleManagerTest, ADungeonEventWaitsForTheManifestAndReportsOnlyASlowDownload) {
  std::vector<std::string> durations;
  Bundles().OnSlowEventDownload.Add(
      this, [&](const auto&, const std::string& seconds) { durations.push_back(seconds); });
  Bundles().TryLoadDungeonEvent(1);
  Bundles().TryLoadDungeonEvent(1);
  // Event 2 is not in the config and causes no request. Event 1, asked for twice before the
  // manifest is there, is fetched once.
  Bundles().TryLoadDungeonEvent(2);
  EXPECT_FALSE(Bundles().IsDungeonEventBundlesLoaded(1));
  Bundles().Init("");
  RunFor(0.5f);
  EXPECT_TRUE(Bundles().IsDungeonEventBundlesLoaded(1));
  EXPECT_THAT(TakeRequests(), ElementsAre("android", "android", "isle"));
  EXPECT_THAT(durations, IsEmpty());

  Bundles().TryUnloadDungeonEvent(1);
  // The unloaded event is downloaded anew, and the held reply makes that last the 2 seconds
  // reported below.
  Service<Http>().HoldNextReply("isle", 2);
  Bundles().TryLoadDungeonEvent(1);
  RunFor(3);
  ASSERT_EQ(durations.size(), 1);
  EXPECT_NEAR(*ParseFloat(durations[0]), 2, 0.1);
}

TEST_F(AssetBundleManagerTest, AnAsyncRequestGetsOneAttemptAndNoAnswerWhileItsBundleIsUnderWay) {
  LoadEverything();
  std::vector<std::string> answers;
  const auto ask = [&](const char* bundle) {
    Bundles().GetAssetAsync<TextAsset>(
        bundle, "note", {this, [&](auto note) { answers.push_back(note ? note->text : "none"); }});
  };
  // Main is loaded and answers within the call. Of the two requests for extra and the two for
  // unknown, one each goes unanswered, so five requests give three answers.
  for (const char* bundle : {"main", "extra", "extra", "unknown"}) ask(bundle);
  EXPECT_THAT(answers, ElementsAre("main"));
  RunFor(0.5f);
  ask("unknown");
  RunFor(0.5f);
  EXPECT_THAT(answers, ElementsAre("main", "extra", "none"));
  EXPECT_THAT(TakeProblems(), ElementsAre("Can't found resource ing bundle unknown. ResourceID = note"));

  EXPECT_TRUE(Bundles().UnloadBundle("extra"));
  BundleCache::WaitForWrites();
  EXPECT_EQ(BundleCache::CachedVersions("extra").size(), 1);
  // The second call finds nothing loaded, so it returns false, and the cached copy is gone after
  // it.
  EXPECT_FALSE(Bundles().UnloadBundle("extra"));
  EXPECT_THAT(BundleCache::CachedVersions("extra"), IsEmpty());
}

/// Tells a component that the game quits, as the scene does at its end.
struct Quitting : Component {
  // Naming the member through Quitting satisfies the access rule for protected members, while the
  // pointer keeps the type of the class that declares it and so can be applied to a plain
  // Component.
  static void Tell(Component& component) { (component.*&Quitting::OnQuit)(); }
};

TEST_F(AssetBundleManagerTest, QuittingLetsGoOfEveryBundleButKeepsTheCache) {
  LoadEverything();
  AskForGirl(5, GirlState::Locked);
  RunFor(0.5f);
  Quitting::Tell(Bundles());
  BundleCache::WaitForWrites();
  for (const char* bundle : {"main", "music", "girl_5_base"}) {
    EXPECT_EQ(Bundles().GetLoadProgress(bundle), 0) << bundle;
    EXPECT_EQ(BundleCache::CachedVersions(bundle).size(), 1) << bundle;
  }
  EXPECT_FALSE(Bundles().IsGirlBaseConetntLoaded(3));
  EXPECT_EQ(Bundles().GetAsset<TextAsset>("main", "note"), nullptr);
  EXPECT_THAT(TakeProblems(), ElementsAre("Can't found resource ing bundle main. ResourceID = note"));
}

}  // namespace
}  // namespace velmora
