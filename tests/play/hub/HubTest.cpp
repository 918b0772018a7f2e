/*
 * Plays on the hub around the map: its tabs and the screens they open, the top bar with its energy
 * refill, and a countdown that lives through the hub being hidden. Tabs, the back key and direct
 * calls to the UI manager all lead to the same hub controller, so the tests compare the open
 * windows, the glowing tab and the controller's own state after each of them.
 */
#include "HubFixture.h"
#include "core/util/TimeUtil.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "events/hub/UIMainMenuController.h"
#include "events/hub/UIMainMenuWindow.h"
#include "girls/profile/UIPersonalController.h"
#include "map/town/UIMapWindow.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/UIShopController.h"
#include "ui/widgets/UIAnimation.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class HubTest : public HubFixture {
 protected:
  static UIMainMenuController& Hub() { return *UIManager::Instance().GetController<UIMainMenuController>(); }

  /// The classes of the windows that lie over the hub.
  static std::vector<std::string> OpenScreens() {
    // The hub's own window and the map are left out, so an empty list means that the player sees
    // the bare hub.
    std::vector<std::string> names;
    for (const Ref<UIBaseWindow>& held : Canvas().GetAllBelow<UIBaseWindow>()) {
      // Taking typeid of a reference to the window gives its actual class, where typeid of the
      // holder would name the Ref type.
      const UIBaseWindow& window = *held;
      if (!held.As<UIMainMenuWindow>() && !held.As<UIMapWindow>()) names.push_back(TypeName(typeid(window)));
    }
    return names;
  }
};

TEST_F(HubTest, EveryOrderOfTabsAndTheBackKeyLeavesOneScreen) {
  struct Move {
    std::string tab;
    std::string screen;
  };
  // An empty tab stands for the back key, which has to end on the map with no screen open, just as
  // the map tab does.
  const Move back{"", ""};
  const Move moves[] = {{"PhoneTab", "UIPhoneWindow"},      {"QuestTab", "UIQuestsWindow"}, {"MapTab", ""},
                        {"ProfileTab", "UIPersonalWindow"}, {"ShopTab", "UiShopWindow"},    back};
  StartOnMap();

  // Six moves give 36 pairs and 72 steps, and nothing is reset between pairs, so each pair also
  // starts from where the last one ended.
  for (const Move& first : moves) {
    for (const Move& second : moves) {
      for (const Move& move : {first, second}) {
        SCOPED_TRACE(first.tab + " then " + second.tab);
        move.tab.empty() ? driver.Back() : driver.Tap(move.tab);
        driver.Wait(0.2f);
        EXPECT_EQ(OpenScreens(), move.screen.empty() ? std::vector<std::string>() : std::vector{move.screen});
        EXPECT_THAT(driver.FindAll("Tabs/Glow"),
                    ElementsAre(driver.Find((move.tab.empty() ? "MapTab" : move.tab) + "/Glow")));
        // The Beach can be tapped only when no screen lies over the map, which also catches an
        // invisible one that swallows taps.
        EXPECT_EQ(driver.CanTap("Beach/Place"), move.screen.empty());
      }
    }
  }
  ExpectInSync();
}

TEST_F(HubTest, ATabScreenShownAgainPopsIn) {
  StartOnMap();
  for (const std::string tab : {"PhoneTab", "QuestTab", "ProfileTab", "ShopTab"}) {
    SCOPED_TRACE(tab);
    driver.Tap(tab);
    driver.Tap("MapTab");
    // This second opening is the one that counts: a screen kept from the first time has to begin
    // below full size again and reach it within half a second.
    driver.Tap(tab);
    const Node& panel = driver.WaitFor<UIAnimation>().GetNode();
    EXPECT_LT(panel.Scale().x, 1);
    driver.Wait(0.5f);
    EXPECT_EQ(panel.Scale(), Vec2(1, 1));
    driver.Tap("MapTab");
  }
}

TEST_F(HubTest, ComesUpOnTheMapTabAndKeepsItsMap) {
  StartOnMap();
  driver.Tap("AddDollarsButton");
  EXPECT_EQ(UIManager::Instance().GetController<UIShopController>()->CurrentTab, MenuButtonType::Cash);
  EXPECT_EQ(Hub().MenuButtonType, UIMainMenuButtonType::Shop);

  // The window is opened without touching a tab, and the glow has to follow all the same.
  UIManager::Instance().ShowWindow<UIPersonalController>(MenuButtonType::Skills);
  driver.Wait(0.2f);
  EXPECT_THAT(driver.FindAll("Tabs/Glow"), ElementsAre(driver.Find("ProfileTab/Glow"))) << "Whoever opens it";

  Hub().MapType = MapType::DrovikEventMap;
  // The hub is sent the shop button but comes up on the map tab, and the event map chosen before
  // it stays.
  UIManager::Instance().SendData<UIMainMenuController>(UIMainMenuButtonType::Shop);
  EXPECT_EQ(Hub().MenuButtonType, UIMainMenuButtonType::Map);
  EXPECT_EQ(Hub().MapType, MapType::DrovikEventMap);
  Hub().MapType = MapType::MainMap;
}

TEST_F(HubTest, TheTopBarExplainsAndRefillsEnergy) {
  StartOnMap([](auto& progress) { progress.energy = 7; });
  EXPECT_EQ(driver.TextOf("EnergyProgressBar"), "7/20");
  // A time of 0 reads as a full 5:00 and not as 0:00. 3725 seconds are 1 hour, 2 minutes and 5
  // seconds, of which 2:05 is shown.
  for (const auto& [seconds, hint] : {std::pair{0, "More energy in 5:00"}, {3725, "More energy in 2:05"}}) {
    Profile().EnergyUpdateNextTime = seconds;
    driver.Tap("NextEnergyButton");
    driver.WaitForText(hint);
  }

  // Asked for by the player too, its price answers only once it has been seen at rest.
  driver.Tap("AddEnergyButton");
  const Vec2 price = Driver::CenterOf(driver.WaitFor("BuyEnergyPopup/Full"));
  driver.Wait(Button::APPEARING_SECONDS);
  driver.TapAt(price);
  EXPECT_EQ(driver.TextOf("EnergyProgressBar"), "7/20");
  // The tap above came after the popup had appeared but before this second wait, and must have
  // bought nothing. The same point buys once both waits are over.
  driver.Wait(Button::REACTION_SECONDS);
  driver.TapAt(price);
  EXPECT_EQ(driver.TextOf("EnergyProgressBar"), "20/20");
  EXPECT_EQ(driver.TextOf("AddCrystalsButton"), "180");
  EXPECT_FALSE(driver.IsShown("AddEnergyButton"));
  driver.Tap("NextEnergyButton");
  driver.WaitForText(Locale::Get("max_energy"));
  ExpectInSync();

  driver.Tap("DayButton");
  driver.WaitForText("Every date moves the clock on");
}

TEST_F(HubTest, ACountdownIsRightAgainAfterTheHubWasHidden) {
  // 49 hours stay hours and do not turn into days, and a time already past reads as zero instead
  // of going negative.
  EXPECT_EQ(CountdownText(49 * 3600, CountdownStyle::Short), "49:00:00");
  EXPECT_EQ(CountdownText(3599), "00:59:59");
  EXPECT_EQ(CountdownText(-5, CountdownStyle::Short), "00:00");

  StartOnMap();
  Service<TemplateLibrary>().Define("Clock", R"(<text name="Clock"><UICountdown format="Short"/></text>)");
  const Ref<UICountdown> clock = Instantiate<UICountdown>("Clock", driver.WaitFor("Features"));
  int endings = 0;
  clock->OnEnded.Add(this, [&] { ++endings; });
  clock->RunUntil(DateDimeUtil::UnixNow() + 8);

  UIManager::Instance().HideAllWindows();
  driver.Wait(5);
  UIManager::Instance().ShowMainWindow();
  driver.Step();
  // Of the 8 seconds, 5 passed while the hub was hidden, which leaves 3, or 2 if a second has just
  // turned over. A clock that stood still while hidden would read about 00:08.
  EXPECT_THAT(driver.TextOf("Clock"), testing::AnyOf("00:03", "00:02"));
  driver.Wait(5);
  EXPECT_EQ(driver.TextOf("Clock"), "00:00");
  // By now 10 seconds have passed, more than the 8 it was set for, and the end is told once.
  EXPECT_EQ(endings, 1);
}

}  // namespace
}  // namespace velmora
