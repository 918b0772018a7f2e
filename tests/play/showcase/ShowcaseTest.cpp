#include <regex>
#include <set>

#include "core/Areas.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "localserver/game/Player.h"
#include "map/tutorial/UITutorialScreen.h"
#include "support/PlayTest.h"
#include "support/Showcase.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/splash/UISplashScreen.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

/// The window's shapes: 9:16, 9:20 and 9:21.
enum class Shape { Short, Middle, Tall };

constexpr float MIDDLE_HEIGHT = 2400;

/// The frames in which a message raised on one is seen, at the latest: the toast queue shows it once the one
/// before has its overlap left, and it lays itself out at the end of that frame and begins to fade in.
constexpr int MESSAGE_FRAMES = 60;

/// Long enough for every entrance to have played.
constexpr float SETTLING_SECONDS = 1.5f;

/// The tabs that an exhibit has besides the one it opens on.
const std::multimap<std::string, std::string> TABS{
    {"ShopScreen", "CrystalsTab"},        {"ShopScreen", "CashTab"},         {"QuestsScreen", "DailyTab"},
    {"QuestsScreen", "EventTab"},         {"PhoneScreen", "MessagesTab"},    {"PhoneScreen", "GirlsTab"},
    {"ProfileScreen", "InventoryTab"},    {"ProfileScreen", "SettingsTab"},  {"GirlMenuScreen", "GiftsTab"},
    {"GirlMenuScreen", "PersonalityTab"}, {"GirlMenuScreen", "AffectionTab"}};

/// Whether it reads like a key, or has a gap that nobody filled in.
bool IsRaw(const std::string& text) {
  static const std::regex RAW(R"([a-z0-9]_[a-z0-9]|\{\d)");
  return std::regex_search(text, RAW);
}

/// Opens everything that the game can show. A missing resource or text is a console error, and so fails it.
class ShowcaseTest : public PlayTest,
                     public testing::WithParamInterface<std::tuple<LocalizationLanguage, Shape>> {
 protected:
  void SetUp() override {
    if (shape == Shape::Middle) Screen::SetHeight(MIDDLE_HEIGHT);
    if (shape == Shape::Tall) Screen::SetHeight(Screen::MAX_HEIGHT);
    Start({.sampleSave = "events",
           .editPlayer = [](localserver::Player& player) { player.progress.league.joined = true; }});
    Locale::Change(language);
    Ui().OnWindowShow.Add(this, [this](UIBaseController& screen) { seen.insert(TypeName(typeid(screen))); });
  }

  static UIManager& Ui() { return UIManager::Instance(); }

  void Inspect(const std::string& name) {
    SCOPED_TRACE(name);
    driver.Wait(SETTLING_SECONDS);
    if (KeepsPictures())
      driver.Screenshot(Format("showcase/{0}{1}/{2}", EnumName(language), EnumName(shape), name));
    for (const std::string& problem : driver.Problems()) ADD_FAILURE() << problem;
    for (const std::string& text : driver.Texts()) EXPECT_FALSE(IsRaw(text)) << text;
    for (const std::string& overlap : driver.OverlappingTexts()) ADD_FAILURE() << overlap;
    for (const std::string& runaway : driver.LettersOffPlates()) ADD_FAILURE() << runaway;
    for (const std::string& cover : driver.DrawnOverWordsAndFaces(Areas().Girls.FaceBounds()))
      ADD_FAILURE() << cover;
    ExpectSpendingButtonsCanBeSeenWhole();
    if (const auto type = EnumFromName<UIpopupType>(name); type && Popups().IsCurrentPopup(*type))
      seen.insert(name);
  }

  /// A button that spends ignores taps while anything hides part of it, so one that a panel or the edge of
  /// the screen cuts, rather than a list that can bring it into view, could never be used.
  void ExpectSpendingButtonsCanBeSeenWhole() {
    for (const Ref<Button>& button : Scene::Current().Root().GetAllBelow<Button>()) {
      if (!button->IsLive() || !button->Spends() || button->IsSeenWhole()) continue;
      Node& node = button->GetNode();
      for (Node* above = node.Parent(); above; above = above->Parent()) {
        ScrollView* view = above->Get<ScrollView>();
        if (view && view->IsLive() && node.IsWithin(view->Content())) view->CenterOn(node);
      }
      EXPECT_TRUE(button->IsSeenWhole())
          << node.Path() << " spends, and is cut where no list can bring it out";
    }
  }

  /// The plainest case, and the longest words and the other script on the shape that is seen least.
  bool KeepsPictures() const {
    using enum LocalizationLanguage;
    return shape == Shape::Short ? language == English : language == Russian || language == Japanese;
  }

  /// The game's own lists, so that a new popup or screen cannot be forgotten here.
  static std::vector<std::string> EveryPopupAndScreen() {
    std::vector<std::string> names;
    for (int index = 0; EnumFromName<UIpopupType>(EnumName(UIpopupType{index})); ++index) {
      names.push_back(EnumName(UIpopupType{index}));
    }
    for (const auto& controller : Ui().GetNode().GetAllBelow<UIBaseController>()) {
      const UIBaseController& screen = *controller;
      names.push_back(TypeName(typeid(screen)));
    }
    return names;
  }

  const LocalizationLanguage language = std::get<0>(GetParam());
  const Shape shape = std::get<1>(GetParam());
  std::set<std::string> seen;
};

TEST_P(ShowcaseTest, EveryPopupAndScreenOpensWholeAndFits) {
  Ui().HideAllWindows();
  Ui().ShowWindow<UISplashScreenController>(
      SplashScreenData{.type = SplashScreenType::Text, .textKey = "loading_profile"});
  Inspect("SplashScreen");
  CloseExhibit();
  Ui().ShowWindow<UITutorialController>();
  Inspect("MainMenuScreen");
  Ui().HideWindow<UITutorialController>();

  for (const Exhibit& exhibit : Showcase()) {
    exhibit.open();
    Inspect(exhibit.name);
    const auto [first, last] = TABS.equal_range(exhibit.name);
    for (const auto& [screen, tab] : std::ranges::subrange(first, last)) {
      driver.Tap(tab);
      Inspect(screen + "_" + tab);
    }
    CloseExhibit();
    WaitForServer();
  }

  EXPECT_THAT(seen, testing::UnorderedElementsAreArray(EveryPopupAndScreen()));
}

/// A message over every screen and popup, which the crossing watch follows as it does in every play test.
class ShowcaseMessageTest : public ShowcaseTest {};

TEST_P(ShowcaseMessageTest, AMessageOverEveryPopupAndScreenIsSeenClearOfWordsAndFaces) {
  const std::string message = Locale::Get("tired_tooltip");
  const auto show = [&](const std::string& name) {
    SCOPED_TRACE(name);
    driver.Wait(SETTLING_SECONDS);
    Tooltips().ShowFloatingTooltip(message);
    // Within a frame or two, however full the screen: on a list whose every spot holds words it stands over
    // those that it covers least.
    const auto isShowing = [] {
      const auto toasts = Tooltips().GetNode().GetAllBelow<UIFloatingTooltip>();
      return std::ranges::any_of(toasts, [](const auto& toast) { return toast->GetNode().opacity > 0; });
    };
    for (int frame = 0; frame < MESSAGE_FRAMES && !isShowing(); ++frame) driver.Step();
    EXPECT_TRUE(isShowing()) << "The message waits";
    WaitForToastSeen(message);
    if (KeepsPictures())
      driver.Screenshot(Format("showcase/message_{0}{1}/{2}", EnumName(language), EnumName(shape), name));
    // One that still waits would keep the next from showing.
    for (const auto& toast : Tooltips().GetNode().GetAllBelow<UIFloatingTooltip>(Hidden::Include))
      toast->GetNode().Destroy();
    driver.Step();
  };
  for (const Exhibit& exhibit : Showcase()) {
    exhibit.open();
    show(exhibit.name);
    const auto [first, last] = TABS.equal_range(exhibit.name);
    for (const auto& [screen, tab] : std::ranges::subrange(first, last)) {
      driver.Tap(tab);
      show(screen + "_" + tab);
    }
    CloseExhibit();
    WaitForServer();
  }
}

INSTANTIATE_TEST_SUITE_P(
    , ShowcaseMessageTest,
    testing::Combine(testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                     LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                     testing::Values(Shape::Short, Shape::Middle, Shape::Tall)),
    [](const auto& info) { return EnumName(std::get<0>(info.param)) + EnumName(std::get<1>(info.param)); });

INSTANTIATE_TEST_SUITE_P(
    , ShowcaseTest,
    testing::Combine(testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                     LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                     testing::Values(Shape::Short, Shape::Middle, Shape::Tall)),
    [](const auto& info) { return EnumName(std::get<0>(info.param)) + EnumName(std::get<1>(info.param)); });

}  // namespace
}  // namespace velmora
