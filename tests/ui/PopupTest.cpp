/*
 * Checks how the popup manager ranks, ends and blocks popups, by opening them directly and
 * answering them through the driver as a player would. The callbacks write into the fixture's
 * `log`, so that a test can compare which popup ended, how and in what order. `MaxPopupWeight`
 * serves as the sign of what is still open, with 0 for nothing.
 */
#include "engine/base/EnumName.h"
#include "engine/input/Answering.h"
#include "engine/ui/Button.h"
#include "ui/InterfaceTest.h"
#include "ui/popups/StockPopups.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class PopupTest : public InterfaceTest {
 protected:
  Ref<UIBasePopup> Open(const std::string& title, int weight, std::optional<int> order = {}) {
    // The callbacks run after this method has returned, so they copy `title` instead of keeping
    // the reference to the caller's string.
    return Popups().ShowPopup(UIpopupType::StandartPopup,
                              StandartPopupInfo{StandartPopupType::DoubleButton, "Yes", "No", title, "Well?"},
                              weight, {this, [=, this] { log.push_back(title + " confirmed"); }},
                              {this, [=, this] { log.push_back(title + " cancelled"); }}, order);
  }

  std::vector<std::string> log;
};

// Weights 1, 1 and 2 put the last one opened in front; the two equals then follow in the order of
// opening. Four inputs still leave just three entries, one for each popup.
TEST_F(PopupTest, TheHeaviestIsShownAndEqualsWaitTheirTurn) {
  Open("first", 1);
  Open("second", 1);
  Open("urgent", 2);
  EXPECT_EQ(Popups().MaxPopupWeight(), 2);
  driver.Tap("ConfirmButton");
  driver.Back();
  driver.Tap("CancelButton");
  driver.Back();
  EXPECT_THAT(log, ElementsAre("urgent confirmed", "first cancelled", "second cancelled"));
  EXPECT_EQ(Popups().MaxPopupWeight(), 0);
}

TEST_F(PopupTest, APopupEndsOnceAndCanBeReadByItsCallback) {
  const Ref<UIBasePopup> popup =
      Popups().ShowPopup(UIpopupType::InformPopup, InformPopupInfo{"warning", "update_version"}, 3,
                         {this,
                          [this](UIBasePopup& closed) {
                            // The closed popup can still be read here, while the manager no longer
                            // counts it: weight 3 and a maximum of 0 give "3 of 0".
                            log.push_back(Format("{0} of {1}", closed.Weight, Popups().MaxPopupWeight()));
                            // Closing again from inside the callback must neither repeat the entry
                            // nor add "cancelled".
                            closed.Close();
                          }},
                         {this, [this] { log.push_back("cancelled"); }});
  driver.Tap("ConfirmButton");
  EXPECT_THAT(log, ElementsAre("3 of 0"));
  EXPECT_FALSE(popup);
}

TEST_F(PopupTest, TheBackKeyMayCloseButNeverCharge) {
  Popups().ShowPopup(UIpopupType::StandartPopup,
                     StandartPopupInfo{StandartPopupType::DoubleButton, "Yes", "No", "Buy?", "Well?"}, 1, {},
                     {this, [] { CheckCharge("crystals"); }});
  driver.Wait(1);
  // The back key runs the cancel callback, and the charge check in it reports an error. The popup
  // must close all the same.
  ExpectError("charged for crystals by the back key");
  driver.Back();
  EXPECT_EQ(Popups().MaxPopupWeight(), 0);
}

TEST_F(PopupTest, TheBlockerStopsTapsAndTheBackKeyButNotAWarning) {
  Open("blocked", 1);
  UIManager::Instance().LockUI(true);
  driver.Wait(0.5f);
  driver.Back();
  EXPECT_FALSE(driver.CanTap("ConfirmButton"));
  // The higher order lifts the warning over the blocker; weight alone ranks it among popups.
  Open("warning", 2, UIPopupManager::ABOVE_BLOCKER_ORDER);
  driver.Tap("ConfirmButton");
  // Ends the blocked popup without calling either of its callbacks, so the log keeps its single
  // entry.
  Popups().HideAll();
  EXPECT_THAT(log, ElementsAre("warning confirmed"));
}

TEST_F(PopupTest, APopupWithTheWrongArgumentDoesNotOpen) {
  // The 7 is held as an `int`, so the cast to the popup's own type throws. That is logged, and the
  // caller gets an empty reference.
  ExpectError("any_cast");
  EXPECT_FALSE(Popups().ShowPopup(UIpopupType::InformPopup, 7));
  driver.Step();
  EXPECT_FALSE(driver.IsShown("InformPopup"));
}

TEST_F(PopupTest, ResetCountsDownBeforeItTakesAYes) {
  Popups().ShowPopup(UIpopupType::ResetPopup, ResetPopupInfo{"warning", "clear_progress"});
  const Button& confirm = *driver.WaitFor("ConfirmButton").Get<Button>();
  // Half a second in, the readings fall between the changes of the label: 0.5 s shows a plain
  // "YES" that cannot be pressed yet, 1.5 s shows "YES (4)", and 5.5 s shows "YES" for good.
  driver.Wait(0.5f);
  for (const char* label : {"YES", "YES (4)", "YES (3)", "YES (2)", "YES (1)"}) {
    EXPECT_EQ(driver.TextOf("ConfirmButton"), label);
    EXPECT_FALSE(confirm.IsInteractable());
    driver.Wait(1);
  }
  EXPECT_EQ(driver.TextOf("ConfirmButton"), "YES");
  EXPECT_TRUE(confirm.IsInteractable());
  CheckScreen("popup_reset");
}

TEST_F(PopupTest, TheShortfallPopupsNameWhatIsMissingAndLeadOnOrBack) {
  using Resources = UINotEnoughResourcesPopup::Data;
  const struct {
    UIpopupType type;
    std::any data;
    const char* title;
    const char* description;
  } cases[] = {
      {UIpopupType::NotEnoughCrystalsPopup, 7, "NOT ENOUGH", "You need 7 more crystals."},
      {UIpopupType::NotEnoughResourcesPopup,
       Resources{12, "not_enough_title", "not_enough_crystalls_description"}, "NOT ENOUGH",
       "You need 12 more crystals."},
      {UIpopupType::NotEnoughResourcesPopup, 3, "NOT ENOUGH", "You are a little short. The shop can help."}};
  for (const auto& [type, data, title, description] : cases) {
    for (const char* button : {"ConfirmButton", "CloseButton"}) {
      Popups().ShowPopup(type, data, 1, {this, [&] { log.push_back("confirmed"); }},
                         {this, [&] { log.push_back("cancelled"); }});
      driver.WaitFor(EnumName(type));
      driver.Wait(0.5f);
      EXPECT_EQ(driver.TextOf("DescriptionText"), description);
      EXPECT_THAT(driver.TextOf("Title"), testing::StrCaseEq(title));
      driver.Tap(button);
      // Gives the answered popup time to leave, since the next round looks for one of the same
      // name.
      driver.Wait(1);
    }
  }
  EXPECT_THAT(log, ElementsAre("confirmed", "cancelled", "confirmed", "cancelled", "confirmed", "cancelled"));
}

}  // namespace
}  // namespace velmora
