/*
 * Takes a girl's figure away at different moments and checks that the player is told and never
 * left stuck. Withhold makes the bundle unobtainable, a road into her room is then tried, and
 * ExpectToldAndStillOut looks for the toast and for the absence of the dialog screen.
 * ExpectHubInUse finally proves that the tabs still respond. A test that starts inside a room must
 * make its visit before withholding, since getting in needs the figure.
 */
#include "GirlsPlayTest.h"
#include "core/resources/AssetBundleManager.h"
#include "dialog/screen/UIDialogController.h"
#include "engine/base/Console.h"

namespace velmora {
namespace {

/// The roads to the guide's room while her figure, which comes with her base bundle, is missing. The host
/// will not send it again.
class MissingFigureTest : public GirlsPlayTest {
 protected:
  void WithholdGuide() { Withhold(GUIDE); }
  // The lasting fault is set before the bundle is unloaded, so no request made after the unloading
  // can bring it back.
  void Withhold(int girlId) {
    const std::string bundle = Format("girl_{0}_base", girlId);
    Backend().AddFault({localserver::FaultKind::InternalError, bundle, localserver::Fault::ALWAYS});
    AssetBundleManager::Instance().UnloadBundle(bundle);
  }

  // The half second after the toast gives a room that opens late the chance to show itself and
  // fail the check.
  void ExpectToldAndStillOut(const std::string& key) {
    driver.WaitFor(Locale::Get(key));  // A toast is named after its text.
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.IsShown("DialogScreen"));
  }

  /// The hub answers: its tabs lead on.
  void ExpectHubInUse() {
    driver.Tap("PhoneTab");
    driver.WaitFor("PhoneScreen");
    driver.Tap("MapTab");
    driver.WaitUntilGone("PhoneScreen");
  }
};

TEST_F(MissingFigureTest, AVisitFromAPinOrAContactIsRefusedAndThePopupStays) {
  StartWith();
  WithholdGuide();
  driver.Tap("Square/Place");
  driver.Tap("VisitGirlPopup/VisitButton (Tutorial)");
  ExpectToldAndStillOut("girl_not_downloaded_tooltip");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::VisitGirlPopup));
  driver.Back();

  driver.Tap("PhoneTab");
  driver.Tap("Phone/GirlsTab");
  const std::string name = Locale::Get(Girl(GUIDE)->Name);
  // The order of the contacts is not taken for granted, so up to four are searched by name. The
  // count ends at 4 if none matches.
  int contact = 0;
  while (contact < 4 && driver.TextOf(Format("Contact[{0}]/GirlName", contact)) != name) ++contact;
  driver.Tap(Format("Contact[{0}]", contact));
  driver.Tap("VisitGirlPopup/VisitButton (Tutorial)");
  ExpectToldAndStillOut("girl_not_downloaded_tooltip");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::VisitGirlPopup));
  driver.Back();
  EXPECT_TRUE(driver.IsShown("PhoneScreen"));
}

TEST_F(MissingFigureTest, HerMenuLeadsToTheMapWhenHerRoomCannotBeShown) {
  StartWith();
  Visit(GUIDE);
  driver.Tap("MenuButton");
  driver.WaitFor("GirlMenu");
  WithholdGuide();
  driver.Tap("GirlMenu/BackButton");
  ExpectToldAndStillOut("girl_not_downloaded_tooltip");
  EXPECT_FALSE(driver.IsShown("GirlMenu"));
  CheckScreen("girl_menu_back_not_downloaded");
  ExpectHubInUse();
}

TEST_F(MissingFigureTest, ARoomOpenedWithoutAskingClosesAndTheHubComesBack) {
  StartWith();
  WithholdGuide();
  int errors = 0;
  // Counts the console's error lines. The failed opening may log one, and going back and using the
  // hub afterwards may not add another.
  engine->console.OnLine.Add(
      this, [&](Console::Level level, std::string_view) { errors += level == Console::Level::Error; });
  ExpectError("The figure of girl 4 is not downloaded");
  // Selects the girl and zone as Visit does but shows the window directly, without going through
  // Areas().Dialog. The failure then surfaces in the opening itself, with a different toast from a
  // refused visit.
  MainData().SetSelectedGirl(Girl(GUIDE));
  MainData().SetSelectedZone(MapGameplayManager::Instance().GetGirlZone(*Girl(GUIDE)));
  // As the outfit screen's back button does, which knows that she was there.
  UIManager::Instance().ShowWindow<UIDialogController>();
  ExpectToldAndStillOut("screen_not_opened_tooltip");
  EXPECT_EQ(errors, 1);
  CheckScreen("dialog_not_opened");

  driver.Back();
  ExpectHubInUse();
  EXPECT_EQ(errors, 1);
}

TEST_F(MissingFigureTest, TheOutfitScreenWhoseOnlyWayOnFailsLetsThePlayerOutOnTheSecondTry) {
  StartWith();
  Visit(MARINA);
  driver.Tap("OutfitButton");
  driver.WaitFor("OutfitScreen");
  Withhold(MARINA);
  ExpectError("The figure of girl 3 is not downloaded");
  driver.Tap("OutfitScreen/BackButton");
  ExpectToldAndStillOut("screen_not_opened_tooltip");
  EXPECT_TRUE(driver.IsShown("OutfitScreen"));
  // Both tries give the same toast, so the first must be gone, or the next check would be
  // satisfied by the old one.
  driver.WaitUntilGone(Locale::Get("screen_not_opened_tooltip"));

  // The first failure keeps the outfit screen open. The second must close it and lead to the hub,
  // since its way back can never succeed while the figure is withheld.
  driver.Back();
  ExpectToldAndStillOut("screen_not_opened_tooltip");
  EXPECT_FALSE(driver.IsShown("OutfitScreen"));
  CheckScreen("outfit_back_failed_twice");
  ExpectHubInUse();
}

}  // namespace
}  // namespace velmora
