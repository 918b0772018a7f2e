/*
 * Plays the picnic game of a crosspromo, from its icon on the hub to the picture won in the phone.
 * Items are dragged between places looked up on the screen, and the ticks and crosses are read
 * back as a short text. The remaining tests cover drags that miss, two targets on one spot, a
 * failed download, and entries that are over, unknown or without a game.
 */
#include "GachaFixture.h"
#include "core/resources/AssetBundleManager.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "events/crosspromo/ICrosspromoGame.h"
#include "events/crosspromo/UICrosspromoGamePopup.h"
#include "events/crosspromo/UICrosspromoIcon.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class CrosspromoTest : public GachaFixture {
 protected:
  // The photo that is opened by completing the game.
  static constexpr int PICTURE = 9100;

  void OpenGame() {
    StartOnHub();
    driver.Tap("CrosspromoIcon");
    driver.WaitFor("PicnicGame");
  }

  Vec2 PlaceOf(std::string_view path) { return Driver::CenterOf(driver.WaitFor(path)); }
  // Drops the item and waits for it to slide back, stay or be taken, so that the next look finds
  // it at rest.
  void DragTo(std::string_view item, Vec2 to) {
    driver.Drag(PlaceOf(item), to);
    driver.Wait(0.6f);
  }
  void Pack(std::string_view item) { DragTo(item, PlaceOf("Basket")); }

  /// The boxes so far, with "+" for a tick and "-" for a cross.
  std::string Marks() const {
    // Boxes without a picture are still unused and add nothing, so the length of the text is the
    // number of items judged so far. Bread, boot, cheese and lemonade give "+-++".
    std::string marks;
    for (const Node* box : driver.FindAll("Mark")) {
      if (const SpritePtr& mark = box->Get<Image>()->GetSprite())
        marks += mark->name == "checkmark_on" ? '+' : '-';
    }
    return marks;
  }
};

TEST_F(CrosspromoTest, PackingThePicnicPutsItsPictureInThePhone) {
  OpenGame();
  InEveryLanguage([&](auto language) { CheckScreen(Format("picnic_{0}", language)); });
  Pack("Bread");
  Pack("Boot");
  EXPECT_FALSE(driver.IsShown("Boot"));
  Pack("Cheese");
  Pack("Lemonade");
  EXPECT_EQ(Marks(), "+-++");
  EXPECT_FALSE(IsLocked());

  // The fourth right item ends the game. The lock taken then keeps taps away until the picture
  // comes up.
  Pack("Berries");
  CheckScreen("picnic_packed");
  EXPECT_TRUE(IsLocked());
  driver.WaitFor("PhotoPopup/CloseButton");
  WaitForServer();
  CheckScreen("picnic_won");
  EXPECT_THAT(Sent("complete_cross_promo_game"), ElementsAre(HasSubstr(R"("project_type":4)")));
  EXPECT_THAT(Reported("crosspromo"), ElementsAre(HasSubstr("Amberlo"), HasSubstr("Amberlo")));
  EXPECT_TRUE(FindById(Data().Photos, PICTURE)->IsOpen);

  driver.Tap("PhotoPopup/CloseButton");
  Sync();
  // After the sync the finished game is gone for good: no icon, and its bundle is unloaded, which
  // shows as progress 0.
  EXPECT_FALSE(driver.IsShown("CrosspromoIcon"));
  EXPECT_EQ(AssetBundleManager::Instance().GetLoadProgress("crosspromo_amberlo"), 0);

  driver.Tap("PhoneTab");
  driver.WaitFor("Thumbnail");
  const auto pictures = driver.WaitFor("PhoneScreen").GetAllBelow<Image>();
  EXPECT_TRUE(std::ranges::any_of(pictures, [](const Ref<Image>& image) {
    return image->GetSprite() && image->GetSprite()->name == "crosspromo_amberlo_photo_icon";
  }));
}

TEST_F(CrosspromoTest, AShortDragSlidesBackAMissStaysAndClosingGivesNothing) {
  Screen::SetHeight(2400);
  OpenGame();
  // The background figure grows with the screen: 2400 / 1920 is 1.25.
  EXPECT_FLOAT_EQ(driver.Find("Fox")->Scale().x, 1.25f);
  const Vec2 home = PlaceOf("Bread");
  // A drag of 180 units counts as too short and the item slides home, while the 200 below are
  // enough for it to stay where it was dropped. Neither marks a box, as no target was hit.
  DragTo("Bread", home - Vec2{180, 0});
  EXPECT_NEAR(PlaceOf("Bread").x, home.x, 0.1f);
  DragTo("Bread", home - Vec2{200, 0});
  EXPECT_NEAR(PlaceOf("Bread").x, home.x - 200, 0.1f);
  EXPECT_EQ(Marks(), "");
  Pack("Bread");
  EXPECT_EQ(Marks(), "+");

  // A second mistake within the first one's outline must not leave the outline on.
  driver.Drag(PlaceOf("Boot"), PlaceOf("Basket"), 0.05f);
  driver.Drag(PlaceOf("Clock"), PlaceOf("Basket"), 0.05f);
  driver.Wait(0.28f);
  CheckScreen("picnic_mistake_tall");
  driver.Wait(1);
  EXPECT_FALSE(driver.Find("Fox")->Get<Image>()->material);

  // Leaving early sends nothing, so the game can be opened again from its icon.
  driver.Tap("CrosspromoGamePopup/CloseButton");
  driver.WaitFor("CrosspromoIcon");
  EXPECT_THAT(Sent("complete_cross_promo_game"), testing::IsEmpty());
}

TEST_F(CrosspromoTest, ADropNearTwoTargetsCannotRunPastTheBoxesOrKeepTheLock) {
  StartOnHub();
  // Builds a game with a single box and two targets at the same spot, both of which take the
  // bread. One drop can reach both, yet it may fill just the one box.
  Service<TemplateLibrary>().Define("Crowded", R"(
    <node fill="0" order="300">
      <DragItemsCrosspromoGame characterGraphics="#Face" outlineColor="red" checkboxCorrect="checkmark_on"
                               checkboxIncorrect="checkmark_off" checkboxes="#Mark" whiteBG="#Flash"/>
      <image name="Face" size="10"/><image name="Mark" size="10"/><image name="Flash" size="10"/>
      <node name="Basket" size="10"><MagnetPoint correctPoint="true" items="#Bread"/></node>
      <node size="10"><MagnetPoint items="#Bread"/></node>
      <node at="400 0" size="0"><node name="Bread" size="100"><DragableItem/></node></node>
    </node>)");
  const auto game = Instantiate<ICrosspromoGame>("Crowded", Canvas());
  game->Run({});
  Pack("Bread");
  EXPECT_EQ(Marks(), "+");
  ASSERT_TRUE(IsLocked());
  // The game goes away while it holds the lock, and must give it back as it is destroyed, or no
  // tap would work any more.
  game->GetNode().Destroy();
  driver.Step();
  EXPECT_FALSE(IsLocked());
}

TEST_F(CrosspromoTest, AfterAFailedDownloadTheIconWaitsForTheNextStart) {
  ExpectError("crosspromo_amberlo_game");
  Prepare({.sampleSave = "events"});
  // The fault has to be in place before Boot, which starts the downloads.
  Backend().AddFault({.Kind = localserver::FaultKind::InternalError, .Route = "crosspromo_amberlo"});
  Boot();
  WaitUntilLoaded();
  Sync();
  driver.Wait(1);
  EXPECT_FALSE(driver.IsShown("CrosspromoIcon"));

  // The icon does not come back within the same run; a new start tries the download again.
  Restart();
  driver.Tap("CrosspromoIcon");
  driver.WaitFor("PicnicGame");
}

TEST_F(CrosspromoTest, WhatIsOverUnknownOrMissingShowsNoGame) {
  StartOnHub();
  UICrosspromoIcon& icon = driver.WaitFor<UICrosspromoIcon>();
  CheckScreen("hub_with_crosspromo");
  const auto entry = FindById(Data().Crosspromo, 1);
  // An end time equal to the present moment already counts as over.
  entry->EndTime = Data().Profile.UtcNow();
  icon.Initialize(1);
  EXPECT_FALSE(icon.IsActive());

  ExpectError("There is no crosspromo with id 77");
  icon.Initialize(77);
  EXPECT_FALSE(icon.IsActive());

  ExpectError("Can't load minigame for project Amberlo");
  entry->GameResourceId = "lost";
  // Opens the popup directly, past the icon that would hide this entry. With a game that cannot be
  // loaded, the popup still has to come up and close.
  Popups().ShowPopup(UIpopupType::CrosspromoGamePopup, CrosspromoGamePopupInfo{entry});
  driver.Tap("CrosspromoGamePopup/CloseButton");
  driver.WaitUntilGone("CrosspromoGamePopup");
}

}  // namespace
}  // namespace velmora
