/*
 * Builds the common widgets from their templates on a test canvas, lets time pass through the
 * driver and checks texts, colours, angles and stored screenshots. The constructor registers the
 * components before any template is instantiated, then starts the texts and the resource index
 * from built-in data alone. Widgets that animate are checked after waits chosen to end between two
 * of their steps.
 */
#include "core/Areas.h"
#include "core/CoreComponents.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizationManager.h"
#include "core/log/DebugWidgets.h"
#include "core/resources/ResourceManager.h"
#include "core/util/FadeUtil.h"
#include "core/util/StringUtil.h"
#include "core/widgets/CameraScaler.h"
#include "core/widgets/RewardElement.h"
#include "core/widgets/WaitSceen.h"
#include "engine/base/EnumName.h"
#include "engine/scene/AsyncUtil.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

class Widgets : public EngineTest {
 protected:
  Widgets() {
    AllowError("main_resource_database");  // No bundle is downloaded here.
    RegisterCoreComponents();
    LocalizationManager::Instance().Init();
    ResourceManager::Instance().Init();
  }
};

TEST_F(Widgets, ARewardShowsItsCountAndNamesItselfOnATap) {
  ExpectError("quest_secret_reward");
  // Id 0 belongs to a real item here, so the widget must not treat it as "no item".
  StaticData::Data().Items = {Share(ItemStaticData{.TitleKey = "cash", .Id = 0, .IconResourceId = "money"})};
  int tooltips = 0;
  Areas().Tooltips.ShowTooltip = [&](const std::string&, Node&) { ++tooltips; };

  const auto reward = Instantiate<RewardElement>("Prefabs/UI/RewardElement", Canvas());
  // An unknown item with a count of 0 leaves no text on the screen. The same widget is then filled
  // again, so Init() has to work more than once.
  reward->Init({.ItemId = 404, .Count = 0});
  EXPECT_THAT(driver.Texts(), testing::IsEmpty());
  reward->Init({.ItemId = 0, .Count = 250});
  EXPECT_EQ(driver.TextOf("Count"), "250");
  driver.Tap("RewardElement");
  EXPECT_EQ(tooltips, 1);
  driver.Wait(0.5f);
  CheckScreen("reward_element");
}

TEST_F(Widgets, FadesEndOnTheirTargetsAndOutliveTheirNode) {
  Node& panel = Canvas().AddChild("Panel", /*active=*/false);
  const Image& image = panel.Add<Image>();
  const Text& text = panel.AddChild("Label").Add<Text>();

  // The panel starts inactive and the fade has to switch it on. As the children are left out, the
  // label keeps its full alpha while the picture stops at 0.5.
  AsyncUtil::Execute(FadeUtil::FadeIn(panel, 0.2f, 0.5f, /*withChildren=*/false));
  driver.Wait(0.3f);
  EXPECT_TRUE(panel.IsActive());
  EXPECT_EQ(std::pair(image.color.a, text.color.a), std::pair(0.5f, 1.f));

  AsyncUtil::Execute(FadeUtil::FadeOut(panel, 0.2f, /*withChildren=*/true));
  driver.Wait(0.3f);
  // Fading out also switches the node off at the end.
  EXPECT_FALSE(panel.IsActive());
  EXPECT_EQ(std::pair(image.color.a, text.color.a), std::pair(0.f, 0.f));

  // The node is destroyed while its fade is pending. Nothing is checked afterwards: the wait
  // passes if the fade notices that its target is gone. `image` and `text` must not be read from
  // here on.
  AsyncUtil::Execute(FadeUtil::FadeOut(panel, 0.2f, true));
  panel.Destroy();
  driver.Wait(0.3f);
}

TEST_F(Widgets, TheCameraFitsTallAndSquatScreens) {
  const CameraScaler& scaler = Canvas().AddChild("Camera").Add<CameraScaler>();
  // The argument is height over width. Divided by it, the size is 13 for the tall screen (28.17 /
  // 2.1667) but 20.8 for the squat one (27.733 / 1.3333), so the view does not follow one fixed
  // width. The squat screen also gets a shift in y.
  EXPECT_NEAR(scaler.FitFor(2340.f / 1080).size, 28.17, 0.01);
  EXPECT_NEAR(scaler.FitFor(2048.f / 1536).size, 27.733, 0.01);
  EXPECT_NEAR(scaler.FitFor(2048.f / 1536).y, 5.28, 0.01);
}

TEST_F(Widgets, ACameraShowsTheWidthThatItAsksFor) {
  Service<TemplateLibrary>().Define("Wide", R"(<node><CameraScaler screenWidth="5200"/></node>)");
  Node& edge = Instantiate("Wide", Scene::Current().Root())->AddChild("Edge");
  // A width of 5200 reaches 26 units to each side of the centre, at 100 to the unit, so this point
  // has to lie on the right border, where the viewport's x is 1.
  edge.SetLocalPosition({26, 0});
  Screen::SetHeight(Screen::MAX_HEIGHT);
  // The camera is read after a frame, when the scaler has seen the new height.
  driver.Step();
  EXPECT_NEAR(Screen::WorldToViewport(edge.WorldPosition()).x, 1, 0.001);
}

TEST_F(Widgets, TheWaitScreenGrowsItsDotsUntilItIsStopped) {
  Locale::Change(LocalizationLanguage::English);
  const auto screen = Instantiate<WaitSceen>("Prefabs/UI/WaitScreen", Canvas());
  screen->Init();
  driver.Wait(0.4f);
  screen->Init();  // It starts over, and does not run twice as fast.
  // The dots run through a cycle of four texts, one step for each wait. If the first Init() were
  // still running too, the texts would move on twice as fast and miss this sequence.
  for (const std::string dots : {".", "..", "...", "", "."}) {
    EXPECT_EQ(driver.TextOf("WaitText"), "Waiting for a reply" + dots);
    driver.Wait(0.85f);
  }
  using enum LocalizationLanguage;
  for (const LocalizationLanguage language : {Russian, Japanese, Chinese, English}) {
    Locale::Change(language);
    driver.Wait(0.85f);
    CheckScreen(Format("wait_screen_{0}", EnumName(language)));
  }
  screen->SetAnimate(false);
  const std::string last = driver.TextOf("WaitText");
  // More than two steps long, so an animation that went on would have changed the text.
  driver.Wait(2);
  EXPECT_EQ(driver.TextOf("WaitText"), last);
}

TEST_F(Widgets, TheWaitScreenTurnsItsPictureInStepsWhenItHasOne) {
  Instantiate<WaitSceen>("Prefabs/UI/WaitScreenSpinner", Canvas())->Init();
  driver.Wait(0.3f);
  // The picture jumps by 45 degrees at a time, and three jumps fit into the 0.3 seconds.
  EXPECT_FLOAT_EQ(driver.WaitFor("PreloaderImage").Rotation(), 3 * 45);
  CheckScreen("wait_screen_spinner");
}

TEST_F(Widgets, TheDebugConsoleListsItsLinesAndTurnsClockwise) {
  Instantiate("Prefabs/UI/DebugConsole", Canvas());
  // Lines logged before Init() are dropped, so this one must not appear in the text below.
  UILogger::Instance().DebugLog("forgotten");
  UILogger::Instance().Init();
  for (const char* line : {"Content loaded", "Profile loaded"}) UILogger::Instance().DebugLog(line);
  EXPECT_EQ(driver.TextOf("DebugText"), "Content loaded\nProfile loaded\n");
  driver.Step(3);
  // Ten degrees for each of the three frames; a negative angle turns clockwise.
  EXPECT_FLOAT_EQ(driver.WaitFor("Spinner").Rotation(), -30);
  CheckScreen("debug_console");
}

TEST_F(Widgets, ATextIsAsLongAsItsCharactersTogether) {
  Text& text = Canvas().AddChild("Label").Add<Text>();
  text.SetFontSize(50);
  text.SetText("Мой iW好");
  EXPECT_NEAR(StringUtil::CalculateLength(text), text.PreferredSize().x, 0.01);
  // Twice the font size gives twice the length, and the line break adds nothing to it.
  EXPECT_NEAR(StringUtil::CalculateLength("Мой \niW好", 100), 2 * text.PreferredSize().x, 0.01);
}

}  // namespace
}  // namespace velmora
