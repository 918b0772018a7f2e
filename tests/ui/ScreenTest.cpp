#include "core/Areas.h"
#include "core/data/Session.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "ui/InterfaceTest.h"
#include "ui/screens/UIManager.h"
#include "ui/splash/UILogin.h"
#include "ui/splash/UISplashScreen.h"

namespace velmora {
namespace {

class ScreenTest : public InterfaceTest {
 protected:
  ScreenTest() { ui.Init(false); }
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
  driver.Wait(14);
  ShowSplash();
  EXPECT_EQ(driver.Find("SplashScreen"), splash.Get());

  driver.Wait(5);
  ui.HideAllWindows();
  driver.Wait(14.9f);
  EXPECT_TRUE(splash);
  driver.Wait(0.2f);
  EXPECT_FALSE(splash);
}

TEST_F(ScreenTest, AHideTakesOnlyItsOwnWindowOffTheBackStack) {
  ui.GetController<UILoginController>()->Type = UIWindowType::Additional;
  ShowSplash();
  ShowSplash();
  ui.ShowWindow<UILoginController>();
  ui.HideWindow<UISplashScreenController>();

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
  ui.LockUI(true);
  ui.Init(true);
  driver.Step();
  EXPECT_FALSE(splash);
  EXPECT_FALSE(ui.IsLocked());
}

TEST_F(ScreenTest, WindowsFollowTheTopOfTheSafeArea) {
  ShowSplash();
  Screen::SetSafeArea({{0, 60}, {1080, 1800}});
  driver.Step();
  EXPECT_NEAR(driver.Find("SplashScreen")->Size().y, 1800, 0.01);
}

TEST_F(ScreenTest, TheSplashCountsDotsAndThenPercent) {
  ShowSplash();
  driver.Wait(0.4f);
  for (const char* text : {"Wait.", "Wait..", "Wait...", "Wait", "Wait."}) {
    EXPECT_EQ(driver.TextOf("LoadingText"), text);
    driver.Wait(0.8f);
  }
  const auto progress = std::make_shared<AssetBundleManager::LoadingProgress>(5);
  progress->AddProgress();
  progress->AddProgress();
  ui.RefreshWindow<UISplashScreenController>(SplashScreenData{SplashScreenType::RealProgress, progress});
  driver.Wait(2.1f);
  EXPECT_EQ(driver.TextOf("ProgressBar"), "Loading 40%");
  CheckScreen("splash");
}

TEST_F(ScreenTest, TheSplashKeepsQuietWithTheSoundOffAndOverTheGamesOwnMusic) {
  const auto isHeard = [&] {
    ui.Init(true);
    ShowSplash();
    driver.Step();
    const AudioPlayer& music = *driver.WaitFor("SplashScreen").GetBelow<AudioPlayer>();
    return music.Clip() && !music.IsMuted() && music.Volume() > 0;
  };
  EXPECT_TRUE(isHeard());
  Service<Settings>().SetInt("SoundOn", 0);
  EXPECT_FALSE(isHeard());
  Service<Settings>().SetInt("SoundOn", 1);
  Session().IsLoadingComplete = true;
  EXPECT_FALSE(isHeard());
}

TEST_F(ScreenTest, TheLoginFormAsksForWhatIsMissingAndHidesThePassword) {
  ui.ShowWindow<UILoginController>();
  for (const auto& [status, field] :
       {std::pair{"Enter login", "LoginField"}, {"Enter password", "PasswordField"}}) {
    driver.Tap("LoginButton");
    EXPECT_EQ(driver.TextOf("StatusText"), status);
    driver.Tap(field);
    driver.Type("gull");
  }
  driver.Tap("LoginButton");
  EXPECT_EQ(driver.TextOf("StatusText"), "Wait... Loading...");
  EXPECT_EQ(driver.TextOf("PasswordField"), "••••");
  CheckScreen("login");
}

}  // namespace
}  // namespace velmora
