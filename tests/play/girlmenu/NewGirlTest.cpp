/*
 * Drives the popup that presents a new girl through its close and visit buttons, and checks what a
 * visit needs before it leads to her dialog: energy for a date and her downloaded bundle. Each
 * test starts a game at a chosen energy, presents girls by hand and then taps. The popup's
 * callback counts into confirms, which tells a visit that went through from one that was closed or
 * held up.
 */
#include "GirlsPlayTest.h"
#include "core/resources/AssetBundleManager.h"

namespace velmora {
namespace {

/// She lives in the park, which the sample player has not opened.
constexpr int NEWCOMER = 5;

class NewGirlTest : public GirlsPlayTest {
 protected:
  void StartWithEnergy(int energy) {
    StartWith([=](Progress& progress) {
      progress.energy = energy;
      progress.girls[NEWCOMER] = {.owned = true, .zone = ZoneType::Park};
    });
  }

  // The half second lets the popup settle before it is pictured. Popups pile up if this is called
  // again before the last one is answered.
  void Present(int girlId) {
    Popups().ShowPopup(UIpopupType::NewGirlPopup, Girl(girlId), 2, {this, [this] { ++confirms; }});
    driver.Wait(0.5f);
  }

  int confirms = 0;
};

TEST_F(NewGirlTest, AVisitReachesAGirlWhoseZoneIsClosed) {
  StartWithEnergy(4);
  InAllLanguages([&](const std::string& suffix) {
    Present(NEWCOMER);
    CheckScreen("new_girl" + suffix);
    driver.Tap("NewGirlPopup/CloseButton");
  });
  EXPECT_NE(MainData().SelectedGirl(), Girl(NEWCOMER));

  // This is the precondition of the visit below: the map has no zone for her, and the visit must
  // still end with her and a zone selected.
  ASSERT_FALSE(MapGameplayManager::Instance().FindGirlInZone(NEWCOMER));
  Present(NEWCOMER);
  driver.Tap("NewGirlPopup/VisitButton");
  driver.WaitFor<UIDialogWindow>();
  driver.Wait(2);
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(MainData().SelectedGirl(), Girl(NEWCOMER));
  EXPECT_TRUE(MainData().SelectedZone());
  EXPECT_FALSE(driver.IsShown("MapTab"));
}

// The girl presented first is visited first, and the second popup outlives that visit. Both visits
// pass on the same 4 energy.
TEST_F(NewGirlTest, OfSeveralGirlsTheLastOneVisitedIsShown) {
  StartWithEnergy(4);
  Present(NEWCOMER);
  Present(GUIDE);
  for (const int girl : {NEWCOMER, GUIDE}) {
    driver.Tap("NewGirlPopup/VisitButton");
    driver.Wait(2);
    EXPECT_EQ(driver.TextOf("DialogScreen/GirlName"), Locale::Get(Girl(girl)->Name));
  }
}

TEST_F(NewGirlTest, AGirlWhoIsNotDownloadedIsPicturedButCannotBeVisited) {
  StartWithEnergy(4);
  // The fault is set before the bundle is dropped, so that a download begun in between cannot
  // bring her back.
  Backend().AddFault({localserver::FaultKind::InternalError, "girl_5_base", localserver::Fault::ALWAYS});
  AssetBundleManager::Instance().UnloadBundle("girl_5_base");
  Present(NEWCOMER);
  driver.Tap("NewGirlPopup/VisitButton");
  driver.WaitFor(Locale::Get("girl_not_downloaded_tooltip"));  // A toast is named after its text.
  driver.Wait(0.5f);
  CheckScreen("new_girl_not_downloaded");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::NewGirlPopup));
  EXPECT_NE(MainData().SelectedGirl(), Girl(NEWCOMER));
}

TEST_F(NewGirlTest, AVisitAfterARefillStillWaitsForHerToBeDownloaded) {
  StartWithEnergy(3);
  Backend().AddFault({localserver::FaultKind::InternalError, "girl_5_base", localserver::Fault::ALWAYS});
  AssetBundleManager::Instance().UnloadBundle("girl_5_base");
  Present(NEWCOMER);
  driver.Tap("NewGirlPopup/VisitButton");
  driver.Tap("BuyEnergyPopup/BuyButton");
  driver.WaitFor(Locale::Get("girl_not_downloaded_tooltip"));
  driver.Wait(0.5f);
  CheckScreen("new_girl_refilled_not_downloaded");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::NewGirlPopup));
  EXPECT_FALSE(driver.IsShown("DialogScreen"));
  // Going from 3 to a full 20 shows that the refill was bought and that the held-up visit took
  // nothing from it.
  EXPECT_EQ(MainData().EnergyCount(), 20);
  EXPECT_EQ(confirms, 0);

  // The refill is kept, and the hub is still there to play on.
  driver.Back();
  driver.Tap("PhoneTab");
  driver.WaitFor("PhoneScreen");
  WaitForServer();
  ExpectInSync();
}

TEST_F(NewGirlTest, WithoutEnergyForADateARefillComesFirst) {
  StartWithEnergy(3);
  Present(NEWCOMER);
  driver.Tap("NewGirlPopup/VisitButton");
  driver.WaitFor("BuyEnergyPopup");
  // Backing out of the refill leaves her popup open, which the next tap on its visit button relies
  // on.
  driver.Back();
  EXPECT_EQ(confirms, 0);

  driver.Tap("NewGirlPopup/VisitButton");
  driver.Tap("BuyEnergyPopup/BuyButton");
  driver.WaitFor<UIDialogWindow>();
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(MainData().HardCurrency(), 180);
  WaitForServer();
  ExpectInSync();
}

}  // namespace
}  // namespace velmora
