/*
 * Drives the screen manager with the splash, the login form and a controller that fails on
 * purpose, to check how long windows live, where the back key leads and how a failed opening is
 * recovered from. The fixture supplies the broken screen's types and template before `Init`, and
 * `ShowSplash` gives the tests a known screen to come back to. Hooks in `Areas()` are replaced by
 * lambdas that count calls to the map or hold back the tutorial. Later tests read the texts, size
 * and sound of the two real screens.
 */
#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/localization/Locale.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Console.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Screen.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/InterfaceTest.h"
#include "ui/screens/UIManager.h"
#include "ui/splash/UILogin.h"
#include "ui/splash/UISplashScreen.h"

namespace velmora {
namespace {

/// A screen that goes wrong as it opens: by throwing, or in a callback of its own, which keeps the exception
/// from reaching the screen manager.
class BrokenWindow : public UIBaseWindow {
 public:
  void Refresh() override {}
  // The logged line betrays a back key that still reaches the broken window.
  void ShowPreviousWindow() override { Console::Info("Back on the broken screen"); }
};

class BrokenController : public UIBaseController {
 public:
  bool failsInCallback = false;

 private:
  void InitWindow(Node&) override {
    if (!failsInCallback) throw std::runtime_error("Broken at once");
    // `InitWindow` returns normally here, so the manager cannot rely on catching an exception to
    // notice the failure.
    Callback<>([] { throw std::runtime_error("Broken in a callback"); })();
  }
};

class ScreenTest : public InterfaceTest {
 protected:
  // The base class only puts the controller's markup into the template. The type behind it and the
  // window it names have to be registered before `Init`.
  ScreenTest() : InterfaceTest(R"(<BrokenController window="Broken"/>)") {
    Service<ComponentRegistry>().Add<BrokenController, BrokenWindow>();
    Service<TemplateLibrary>().Define("Broken", R"(<node name="Broken"><BrokenWindow/></node>)");
    ui.Init(false);
  }
  void ShowSplash() {
    ui.ShowWindow<UISplashScreenController>(SplashScreenData{SplashScreenType::Text, nullptr, "Wait"});
  }

  UIManager& ui = UIManager::Instance();
};

TEST_F(ScreenTest, AHiddenWindowIsKeptForFifteenSeconds) {
  ShowSplash();
  const Ref<Node> splash = driver.Find("SplashScreen");
  ui.ShowWindow<UILoginController>();
  EXPECT_FALSE(splash->IsActive());
  // One second short of the limit, so showing the splash again must bring back the same node and
  // not a new one.
  driver.Wait(14);
  ShowSplash();
  EXPECT_EQ(driver.Find("SplashScreen"), splash.Get());

  // Showing it must stop the first countdown: had that gone on, 14 + 5 = 19 seconds would have
  // removed the splash by now. The second hiding gets its full time, with the node there after
  // 14.9 seconds and gone after 15.1.
  driver.Wait(5);
  ui.HideAllWindows();
  driver.Wait(14.9f);
  EXPECT_TRUE(splash);
  driver.Wait(0.2f);
  EXPECT_FALSE(splash);
}

TEST_F(ScreenTest, AHideTakesOnlyItsOwnWindowOffTheBackStack) {
  // Makes the login an additional window, shown after a splash that was itself shown twice. Hiding
  // the splash must leave the login's place on the back stack alone.
  ui.GetController<UILoginController>()->Type = UIWindowType::Additional;
  ShowSplash();
  ShowSplash();
  ui.ShowWindow<UILoginController>();
  ui.HideWindow<UISplashScreenController>();

  // The same key press is tried with the tutorial unfinished and finished. Only the second may
  // reach the login, which the log shows.
  Areas().Tutorial.IsUnfinished = [] { return true; };
  driver.Back();
  EXPECT_FALSE(WasLogged("Login"));
  Areas().Tutorial.IsUnfinished = [] { return false; };
  driver.Back();
  EXPECT_TRUE(WasLogged("Login"));
}

TEST_F(ScreenTest, AForcedInitStartsAfresh) {
  ShowSplash();
  const Ref<Node> splash = driver.Find("SplashScreen");
  ui.HideAllWindows();
  // Leaves a hidden splash within its fifteen seconds and a locked interface, both of which the
  // forced `Init` has to clear.
  ui.LockUI(true);
  ui.Init(true);
  driver.Step();
  EXPECT_FALSE(splash);
  EXPECT_FALSE(ui.IsLocked());
}

TEST_F(ScreenTest, AScreenThatFailsToOpenGivesWayToTheOneBeforeOrTheMap) {
  int maps = 0, errors = 0;
  Areas().MainMenu.Show = [&](UIMainMenuButtonType, std::optional<MapType>) { ++maps; };
  // Counts errors as they are logged, so that a failure reported twice is caught as well as one
  // not reported.
  engine->console.OnLine.Add(
      this, [&](Console::Level level, std::string_view) { errors += level == Console::Level::Error; });
  ExpectError("Broken at once");
  ExpectError("Broken in a callback");

  for (const bool failsInCallback : {false, true}) {
    ui.GetController<BrokenController>()->failsInCallback = failsInCallback;
    for (const bool wasSplashShown : {true, false}) {
      SCOPED_TRACE(Format("in a callback {0}, after the splash {1}", failsInCallback, wasSplashShown));
      // Each round begins with no screen open, so that the splash can be the one before only where
      // this round shows it.
      ui.HideAllWindows();
      if (wasSplashShown) ShowSplash();
      // Reset after the setup, so that the counts belong to the failed opening alone.
      maps = errors = 0;
      ui.ShowWindow<BrokenController>();
      driver.Step();
      EXPECT_EQ(errors, 1);
      EXPECT_FALSE(driver.IsShown("Broken"));
      EXPECT_EQ(driver.IsShown("SplashScreen"), wasSplashShown);
      // With a splash to return to the map is left alone; without one it is called exactly once.
      EXPECT_EQ(maps, wasSplashShown ? 0 : 1);
      driver.WaitFor(Locale::Get("screen_not_opened_tooltip"));
      driver.Back();
      EXPECT_FALSE(WasLogged("Back on the broken screen"));
      // The next round waits for the same message and must not find this one.
      driver.WaitUntilGone(Locale::Get("screen_not_opened_tooltip"));
    }
  }
}

TEST_F(ScreenTest, AScreenThatFailsAgainFromTheOneThatCameBackGivesWayToTheMap) {
  int maps = 0;
  Areas().MainMenu.Show = [&](UIMainMenuButtonType, std::optional<MapType>) { ++maps; };
  ExpectError("Broken at once");
  // `expectedMaps` is the running total of the test, not the calls made by this one failure.
  const auto failAndExpect = [&](bool isSplashBack, int expectedMaps) {
    ui.ShowWindow<BrokenController>();
    driver.Step();
    EXPECT_EQ(driver.IsShown("SplashScreen"), isSplashBack);
    EXPECT_EQ(maps, expectedMaps);
  };
  // As from a screen whose back key leads to the failing one and nowhere else.
  ShowSplash();
  failAndExpect(true, 0);
  // The splash was itself brought back by a recovery, so a second failure from it may not return
  // there again, or the two would alternate without end.
  failAndExpect(false, 1);
  // A screen opened in between starts afresh.
  ShowSplash();
  failAndExpect(true, 1);
}

TEST_F(ScreenTest, AWayBackThatThrowsLeavesRecoveryForTheNextFailure) {
  int maps = 0;
  bool isMapBroken = true;
  Areas().MainMenu.Show = [&](UIMainMenuButtonType, std::optional<MapType>) {
    // `exchange` clears the flag as it reads it: the first call throws before it counts, the
    // second goes through. A total of 1 thus shows that the failed recovery did not block the
    // next.
    if (std::exchange(isMapBroken, false)) throw std::runtime_error("Map broken");
    ++maps;
  };
  ExpectError("Broken at once");
  EXPECT_THROW(ui.ShowWindow<BrokenController>(), std::runtime_error);

  ui.ShowWindow<BrokenController>();
  driver.Step();
  EXPECT_EQ(maps, 1);
  driver.WaitFor(Locale::Get("screen_not_opened_tooltip"));
}

TEST_F(ScreenTest, WindowsFollowTheTopOfTheSafeArea) {
  ShowSplash();
  Screen::SetSafeArea({{0, 60}, {1080, 1800}});
  driver.Step();
  EXPECT_NEAR(driver.Find("SplashScreen")->Size().y, 1800, 0.01);
}

TEST_F(ScreenTest, TheSplashCountsDotsAndThenPercent) {
  ShowSplash();
  // Starts between two changes and then reads every 0.8 seconds, one dot further each time. The
  // fifth reading shows that the cycle of four begins again.
  driver.Wait(0.4f);
  for (const char* text : {"Wait.", "Wait..", "Wait...", "Wait", "Wait."}) {
    EXPECT_EQ(driver.TextOf("LoadingText"), text);
    driver.Wait(0.8f);
  }
  const auto progress = std::make_shared<AssetBundleManager::LoadingProgress>(5);
  // Two of five steps done make 2 / 5, the 40% expected below.
  progress->AddProgress();
  progress->AddProgress();
  ui.RefreshWindow<UISplashScreenController>(SplashScreenData{SplashScreenType::RealProgress, progress});
  driver.Wait(2.1f);
  EXPECT_EQ(driver.TextOf("ProgressBar"), "Loading 40%");
  CheckScreen("splash");
}

TEST_F(ScreenTest, TheSplashKeepsQuietWithTheSoundOffAndOverTheGamesOwnMusic) {
  const auto isHeard = [&] {
    // Starts afresh each time, so that a new splash decides about its music by the settings of
    // that moment.
    ui.Init(true);
    ShowSplash();
    driver.Step();
    const AudioPlayer& music = *driver.WaitFor("SplashScreen").GetBelow<AudioPlayer>();
    return music.Clip() && !music.IsMuted() && music.Volume() > 0;
  };
  EXPECT_TRUE(isHeard());
  Service<Settings>().SetInt("SoundOn", 0);
  EXPECT_FALSE(isHeard());
  // The sound is switched on again first, so that the finished loading is the only reason left for
  // silence.
  Service<Settings>().SetInt("SoundOn", 1);
  Session().IsLoadingComplete = true;
  EXPECT_FALSE(isHeard());
}

TEST_F(ScreenTest, TheLoginFormAsksForWhatIsMissingAndHidesThePassword) {
  ui.ShowWindow<UILoginController>();
  for (const auto& [status, field] :
       {std::pair{"Enter login", "LoginField"}, {"Enter password", "PasswordField"}}) {
    // The first press finds both fields empty and asks for the login, the second for the password.
    // Each field is filled before the next press, so the third goes on to loading.
    driver.Tap("LoginButton");
    EXPECT_EQ(driver.TextOf("StatusText"), status);
    driver.Tap(field);
    driver.Type("gull");
  }
  driver.Tap("LoginButton");
  EXPECT_EQ(driver.TextOf("StatusText"), "Wait... Loading...");
  // Four typed letters show as four bullets.
  EXPECT_EQ(driver.TextOf("PasswordField"), "••••");
  CheckScreen("login");
}

}  // namespace
}  // namespace velmora
