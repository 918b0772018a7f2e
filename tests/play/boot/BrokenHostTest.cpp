// A host that keeps failing the start: it must be asked again without end, but not flooded, and the player
// must hear of it.

#include "app/Game.h"
#include "app/boot/MainInterface.h"
#include "core/data/Records.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "engine/base/Time.h"
#include "engine/platform/Http.h"
#include "engine/resources/BundleCache.h"
#include "engine/scene/Screen.h"
#include "localserver/game/Player.h"
#include "localserver/game/Progress.h"
#include "server/NewServerManager.h"
#include "server/analytics/Analytics.h"
#include "server/platform/HendariShopManager.h"
#include "support/BrokenHost.h"
#include "support/PlayTest.h"

namespace velmora {
namespace {

using Fault = BrokenHost::Fault;

constexpr float MINUTE = 60;
/// Between two looks at the profile while the server does not answer it.
constexpr float LONGEST_LOOK_PAUSE = 10;

/// A frame that does not wait for its replies takes a few milliseconds all the same, so that the stepped
/// clock runs only some times faster than the wall clock, and the real server's replies still come within
/// their deadlines however busy the machine is.
void PaceFramesThatDoNotWait(Object& owner) {
  Engine::Current().OnFrameStart.Add(&owner, [] {
    if (!Service<Http>().waitsForReplies) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
}

/// The game against a configuration host of the test's own, with no server behind it.
class BrokenConfigTest : public EngineTest {
 protected:
  /// The attempts at the configuration that the game makes in its first minute.
  int AttemptsInAMinute(const BrokenHost& host) {
    int attempts = 0;
    Service<Http>().OnSend.Add(this, [&](const std::string& url, const std::string&) {
      if (url.ends_with("main_config.json")) ++attempts;
    });
    Game game({.configHost = host.Url()});
    game.Boot();
    driver.Wait(MINUTE);
    return attempts;
  }
};

TEST_F(BrokenConfigTest, AConfigurationThatNeverComesIsAskedForLessAndLessOften) {
  ExpectError("Config wasn't loaded");
  // After each failure the game waits half a second, then twice as long each time, up to ten seconds: ten
  // requests in the first minute. A redirect waits its turn as a new attempt would, and a giant is refused as
  // soon as it is announced.
  for (const Fault fault :
       {Fault::Garbage, Fault::WrongType, Fault::InternalError, Fault::RedirectLoop, Fault::Giant}) {
    SCOPED_TRACE(static_cast<int>(fault));
    RestartEngine();
    BrokenHost host(fault);
    const int attempts = AttemptsInAMinute(host);
    EXPECT_EQ(host.Requests(), 10);
    EXPECT_EQ(attempts, fault == Fault::RedirectLoop ? 2 : 10);
    EXPECT_TRUE(driver.Find("SplashScreen"));
    EXPECT_TRUE(driver.ShowsText(Locale::Get("server_still_trying")));
  }
}

TEST_F(BrokenConfigTest, AConfigurationTrickledOutFailsAtItsDeadlineAndIsAskedForAgain) {
  ExpectError("Config wasn't loaded");
  // A frame would wait for the reply's end, which never comes.
  Service<Http>().waitsForReplies = false;
  BrokenHost host(Fault::Drip);
  // Each attempt lasts until its deadline of 20 seconds: the second begins at 20.5 s, the third at 41.5 s.
  EXPECT_EQ(AttemptsInAMinute(host), 3);
  EXPECT_TRUE(driver.ShowsText(Locale::Get("server_still_trying")));
}

using ConfigStillTryingTest = PlayTest;

TEST_F(ConfigStillTryingTest, TheSplashSaysThatTheServerCannotBeReachedAndTheConnectionCheckLeadsOn) {
  ExpectError("Config wasn't loaded");
  Prepare();
  Backend().AddFault({localserver::FaultKind::InternalError, "config", localserver::Fault::ALWAYS});
  Boot();
  EXPECT_FALSE(driver.ShowsText(Locale::Get("server_still_trying")));
  driver.WaitForText(Locale::Get("server_still_trying"));
  for (const auto language : {LocalizationLanguage::English, LocalizationLanguage::Russian,
                              LocalizationLanguage::Japanese, LocalizationLanguage::Chinese}) {
    Locale::Change(language);
    for (const float height :
         {Screen::MIN_HEIGHT, (Screen::MIN_HEIGHT + Screen::MAX_HEIGHT) / 2, Screen::MAX_HEIGHT}) {
      Screen::SetHeight(height);
      driver.Step();
      CheckScreen(Format("boot/server_still_trying_{0}_{1}", EnumName(language), height));
    }
  }
  Locale::Change(LocalizationLanguage::English);

  Service<Http>().isReachable = false;
  driver.WaitForText(Locale::Get("check_internet_connection"));
  Backend().ClearFaults();
  Service<Http>().isReachable = true;
  driver.Tap("InformPopup/ConfirmButton");
  WaitUntilLoaded();
  EXPECT_FALSE(driver.ShowsText(Locale::Get("server_still_trying")));
}

class BrokenBundleHostTest : public PlayTest {
 protected:
  /// Serves the bundles whose path holds `brokenPart` in that way, and the others from the game's server.
  void PrepareWithBundlesFrom(Fault fault, const std::string& brokenPart) {
    Prepare();
    std::string server = Backend().Address();
    server.pop_back();  // The paths begin with a slash.
    host.emplace(fault, brokenPart, server);
    Backend().EditConfig([url = host->Url()](MainConfig& config) {
      config.AndroidProductionBundleURL = url + "/bundles/{0}/{1}";
    });
    PaceFramesThatDoNotWait(*this);
  }

  std::optional<BrokenHost> host;
};

TEST_F(BrokenBundleHostTest, ABundleOrAManifestThatAlwaysFailsIsAskedForLessOftenAndTheSplashSaysSo) {
  for (const char* broken : {"/main", "/android"}) {
    SCOPED_TRACE(broken);
    if (host) Quit();
    host.reset();
    PrepareWithBundlesFrom(Fault::InternalError, broken);
    Boot();
    driver.WaitForText(Locale::Get("downloading_still_trying"));
    if (std::string_view(broken) == "/main") CheckScreen("boot/still_trying");
    const int first = host->Requests();
    driver.Wait(MINUTE);
    // Pauses of 0.5, 1, 2, 4, 8 and then 10 seconds.
    EXPECT_LE(host->Requests() - first, 11);
    EXPECT_GE(host->Requests() - first, 6) << "It has to go on trying";
    EXPECT_FALSE(MainInterface::Instance().HasArrived());
  }
}

TEST_F(BrokenBundleHostTest, ABundleHostThatStandsStillIsGivenUpWithinHalfAMinuteAndTheSplashSaysSo) {
  AllowError("Timeout was reached");
  for (const Fault fault : {Fault::Silent, Fault::Drip}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // The last row has left it in the cache.
    if (host) Quit([] { BundleCache::ClearAllCachedVersions("main"); });
    host.reset();
    PrepareWithBundlesFrom(fault, "/main");
    // A frame would wait for ever on it.
    Service<Http>().waitsForReplies = false;
    Boot();
    driver.WaitUntil([&] { return host->Requests() > 0; }, "the bundle to be asked for", 30);
    // Not only at the ten minutes that a bundle's download may take.
    driver.WaitForText(Locale::Get("downloading_still_trying"), 32);
    host->isBroken = false;
    Service<Http>().waitsForReplies = true;
    WaitUntilLoaded();
  }
}

TEST_F(BrokenBundleHostTest, AManifestMissedOfflineIsAskedForAgainAsSoonAsThePlayerSaysTheNetworkIsBack) {
  PrepareWithBundlesFrom(Fault::InternalError, "/android");
  int manifests = 0;
  double asked = 0;
  Service<Http>().OnSend.Add(this, [&](const std::string& url, const std::string&) {
    if (!url.ends_with("/android")) return;
    // The host has failed it twice, and fails it again as the device loses its network.
    if (++manifests == 3) Service<Http>().isReachable = false;
    if (manifests == 4) asked = Time().realNow;
  });
  Boot();
  driver.WaitForText(Locale::Get("check_internet_connection"));
  ASSERT_EQ(manifests, 3);

  Service<Http>().isReachable = true;
  const double pressed = Time().realNow;
  driver.Tap("InformPopup/ConfirmButton");
  driver.WaitUntil([&] { return manifests == 4; }, "the manifest to be asked for again");
  // Not after the pause that has grown to a second by now.
  EXPECT_LT(asked - pressed, 0.5);
}

/// The game against a server that answers the routes whose path holds a part in one wrong way.
class BrokenServerTest : public PlayTest {
 protected:
  BrokenServerTest() {
    // The reasons that the game logs for each of the failures that it meets.
    for (const char* reason :
         {"HTTP status", "Json parsing error", "Can't parse and check client version", "Not signed in",
          "The profile has no player or zones", "longer than", "Timeout", "timed out", "Couldn't connect",
          "redirect", "Unsupported protocol", "Transferred a partial file", "Server returned nothing",
          "Failure when receiving", "smaller", "Response = "})
      AllowError(reason);
  }

  void PrepareWithServerFrom(Fault fault, const std::string& brokenPart, PlaySetup setup = {}) {
    if (host) Quit();
    host.reset();
    Prepare(std::move(setup));
    std::string server = Backend().Address();
    server.pop_back();  // The paths begin with a slash.
    host.emplace(fault, brokenPart, server);
    Backend().EditConfig(
        [url = host->Url()](MainConfig& config) { config.HendariProductionServerURL = url + "/"; });
    PaceFramesThatDoNotWait(*this);
    Break();
  }

  void Break() {
    host->isBroken = true;
    // A frame would wait for ever on a reply that never ends.
    const Fault fault = host->fault;
    Service<Http>().waitsForReplies =
        fault != Fault::Drip && fault != Fault::Endless && fault != Fault::Silent;
  }
  void Mend() {
    host->isBroken = false;
    Service<Http>().waitsForReplies = true;
  }

  std::optional<BrokenHost> host;
};

/// Every way in which the host can fail.
constexpr Fault EVERY_FAULT[] = {
    Fault::Garbage,        Fault::WrongType,   Fault::InternalError, Fault::RedirectLoop, Fault::Drip,
    Fault::Endless,        Fault::Giant,       Fault::Silent,        Fault::CutShort,     Fault::RedirectAway,
    Fault::RedirectToFile, Fault::HugeNumbers, Fault::HeaderFlood};

TEST_F(BrokenServerTest, AStepOfTheStartThatFailsInAnyWayIsToldSoonAndLeadsOnOnceTheServerMends) {
  // Each fault once, the steps in turn.
  constexpr const char* STEPS[] = {"/api/version/", "/api/session/", "/api/content/", "/api/profile/"};
  // The longest that a failure may keep the player waiting: the deadline of a profile, or of two sendings.
  constexpr float PATIENCE = 70;
  for (std::size_t row = 0; row < std::size(EVERY_FAULT); ++row) {
    const Fault fault = EVERY_FAULT[row];
    const char* step = STEPS[row % std::size(STEPS)];
    SCOPED_TRACE(Format("{0} {1}", step, static_cast<int>(fault)));
    PrepareWithServerFrom(fault, step);
    Boot();
    driver.WaitForText(Locale::Get("server_connection_problem"), PATIENCE);
    EXPECT_GT(host->Requests(), 0);
    EXPECT_FALSE(MainInterface::Instance().HasArrived());

    Mend();
    driver.Tap("InformPopup/ConfirmButton");
    WaitUntilLoaded();
  }
}

TEST_F(BrokenServerTest, AnActionOrAPurchaseThatFailsInAnyWayIsToldAndPaidForOnceAtMost) {
  // Every fault on the actions, and a few on the purchases and the analytics, which travel the same way.
  std::vector<std::pair<std::string, Fault>> rows;
  for (const Fault fault : EVERY_FAULT) rows.emplace_back("/api/action/", fault);
  for (const Fault fault :
       {Fault::Garbage, Fault::WrongType, Fault::Silent, Fault::CutShort, Fault::HugeNumbers})
    rows.emplace_back("/api/store/", fault);
  for (const Fault fault : {Fault::InternalError, Fault::Endless, Fault::Silent})
    rows.emplace_back("/api/log/", fault);
  // Two sendings and their pause, or the deadline of the profile that is fetched after them.
  constexpr float PATIENCE = 100;
  for (const auto& [route, fault] : rows) {
    SCOPED_TRACE(Format("{0} {1}", route, static_cast<int>(fault)));
    PrepareWithServerFrom(fault, route, {.sampleSave = "midgame"});
    Mend();
    Boot();
    WaitUntilLoaded();
    Break();
    const int crystals = Backend().SavedProgress().crystals;

    int paid = 0;
    if (route == "/api/action/") {
      Server().RollGatcha(1, true);
      paid = 9;
    } else if (route == "/api/store/") {
      const std::string starterPack = FindById(StaticData::Data().ShopPacks, 1)->GooglePlayId;
      HendariShopManager::Instance().Purchase(starterPack);
      driver.Tap("InformPopup/ConfirmButton");
      paid = -40;
    } else {
      Server().SendEvent(AnalyticSendRateMeData{.stars = 5});
      // Nothing waits for it, and nothing need be told.
      Server().RollGatcha(1, true);
      paid = 9;
    }
    driver.WaitUntil([] { return Server().IsIdle(); }, "the server client to give up", PATIENCE);
    const int charged = crystals - Backend().SavedProgress().crystals;
    EXPECT_TRUE(charged == 0 || charged == paid) << charged;
    // A well-formed reply of another shape is taken at its word, as a refusal or as nothing to apply, and
    // nobody waits for analytics.
    if (route != "/api/log/" && fault != Fault::WrongType) {
      EXPECT_TRUE(driver.IsShown("InformPopup")) << "The player has to hear of it";
    }
    Mend();
    while (driver.IsShown("InformPopup")) driver.Tap("InformPopup/ConfirmButton");
    ExpectInSync();
  }
}

TEST_F(BrokenServerTest, APurchaseThatTheServerChargesIsAnsweredWhileTheServerStaysDownAndGoesOnOnceItMends) {
  // The roll is refused with an error status, or its outcome stays unknown; and the profile that would tell
  // what became of it does not come either.
  for (const Fault fault : {Fault::InternalError, Fault::Garbage}) {
    SCOPED_TRACE(static_cast<int>(fault));
    PrepareWithServerFrom(fault, "/api/",
                          {.sampleSave = "events", .editPlayer = [](localserver::Player& player) {
                             player.End(localserver::HappeningKind::PuzzleEvent, 1);
                             player.End(localserver::HappeningKind::BorrowGirl, 1);
                             player.End(localserver::HappeningKind::Promo,
                                        static_cast<int>(PromoType::HardHalfSpending) + 1);
                             player.progress.crystals = 100;
                             player.progress.free_roll_at = player.now + 3600;
                           }});
    Mend();
    Boot();
    WaitUntilLoaded();
    driver.Tap("Mall/Place");
    driver.WaitFor("GatchaPopup");

    Break();
    driver.Tap("RollOnce/Full");
    driver.WaitUntil([] { return Server().IsOutOfReach(); }, "the profile to fail",
                     static_cast<float>(NewServerManager::RESEND_SECONDS));
    const size_t rolls = Sent("roll_gacha").size();
    // However long it stays down, a tap is answered, and nothing is sent that could not be charged.
    for (int tap = 0; tap < 3; ++tap) {
      driver.Tap("RollOnce/Full");
      WaitForToastSeen(Locale::Get("server_connection_problem"));
      driver.Wait(MINUTE / 3);
    }
    EXPECT_EQ(Sent("roll_gacha").size(), rolls);
    EXPECT_FALSE(Server().IsIdle());
    EXPECT_EQ(Backend().SavedProgress().crystals, 100);
    // The failure was told once, behind the gacha, and the looks at the profile that keep failing are not.
    driver.Tap("GatchaPopup/CloseButton");
    driver.Tap("InformPopup/ConfirmButton");
    driver.Wait(2 * LONGEST_LOOK_PAUSE);
    EXPECT_FALSE(driver.IsShown("InformPopup"));

    // Within the longest pause between two looks at the profile, ten seconds, and with nothing asked of the
    // player.
    Mend();
    driver.WaitUntil([] { return Server().IsIdle(); }, "the profile", LONGEST_LOOK_PAUSE + 1);
    EXPECT_FALSE(Server().IsOutOfReach());
    driver.Tap("Mall/Place");
    driver.Tap("RollOnce/Full");
    driver.WaitFor("ThanksButton");
    WaitForServer();
    EXPECT_EQ(Sent("roll_gacha").size(), rolls + 1);
    EXPECT_EQ(Backend().SavedProgress().crystals, 91);
    ExpectInSync();
  }
}

}  // namespace
}  // namespace velmora
