/*
 * Checks the driver with which engine tests operate a screen: how it taps, scrolls and lists
 * texts, and which layout faults it reports. A test hands markup to Show, which builds the screen,
 * records clicks and steps one frame, and then it questions the driver. Reports are matched as a
 * complete ordered list, so the other nodes in the markup show what must stay unreported. The last
 * test turns to the fixture itself.
 */
#include <gtest/gtest-spi.h>

#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class DriverTest : public EngineTest {
 protected:
  /// Each button of the screen notes its name when it is clicked.
  Node& Show(const std::string& children) {
    Service<TemplateLibrary>().Define("Screen", R"(<node name="Screen" fill="0">)" + children + "</node>");
    Node& screen = *Instantiate("Screen", Canvas());
    // Hidden buttons are included, so one that appears later in a test is recorded too.
    for (const Ref<Button>& button : screen.GetAllBelow<Button>(Hidden::Include)) {
      button->OnClick.Add(this, [this, button] { clicks.push_back(button->GetNode().name); });
    }
    driver.Step();
    return screen;
  }

  std::vector<std::string> clicks;
};

TEST_F(DriverTest, ACoveredButtonCannotBeTappedAndTheCoverIsNamed) {
  // Shade comes after Buy and covers it. The two are siblings, so the path Shade/Buy fails for
  // another reason: it leads nowhere.
  Node& screen = Show(R"(<button name="Buy" size="200"/><button name="Shade" fill="0"/>)");
  EXPECT_THAT([&] { driver.Tap("Buy"); }, ThrowsMessage<DriverError>(HasSubstr("Screen/Shade")));
  EXPECT_THAT([&] { driver.Tap("Shade/Buy"); }, ThrowsMessage<DriverError>(HasSubstr("no such node")));
  EXPECT_THAT(clicks, ElementsAre());

  // No Wait stands before the tap, so Tap itself has to let time pass until the cover is gone.
  screen.Find("Shade")->DestroyAfter(1);
  driver.Tap("Screen/Buy");
  EXPECT_THAT(clicks, ElementsAre("Buy"));
}

TEST_F(DriverTest, ScrollsToARowAndTapsItByIndexOrByText) {
  std::string rows;
  for (int i = 0; i < 20; ++i) {
    rows += Format(
        R"(<node name="Row" size="500 200"><button name="B{0}" fill="0"><text text="Row {0}"/></button></node>)",
        i);
  }
  // Rows 200 high in a view of 500 put Row 2 at 400 to 600, so a text shown in part is listed.
  Show(R"(<scroll size="500 500"><column>)" + rows + "</column></scroll>");
  EXPECT_THAT(driver.Texts(), ElementsAre("Row 0", "Row 1", "Row 2"));

  // The index counts from 0. Reaching row 17 scrolls Row 1 out of view, and TapText has to scroll
  // back.
  driver.Tap("Row[17]");
  EXPECT_FALSE(driver.CanTap("B1"));
  driver.TapText("Row 1");
  EXPECT_THAT(clicks, ElementsAre("B17", "B1"));
}

TEST_F(DriverTest, FindsTextsThatDoNotFitAndButtonsOffTheScreen) {
  // Fine and Odd have equal boxes, so Odd is reported for its character, a private-use code point.
  Show(R"(<text name="Fine" size="400 100" text="Привет"/>
          <text name="Long" size="100 40" text="Far too long for so small a box"/>
          <text name="Odd" size="400 100" text="&#x10FFFD;"/>
          <button name="Backdrop" size="3000"/>
          <button name="Lost" size="200" at="500 0"/>)");
  EXPECT_THAT(driver.Problems(), ElementsAre(HasSubstr("Long"), HasSubstr("Odd"), HasSubstr("Lost")));
}

TEST_F(DriverTest, FindsWhatALayoutPushesOffItsCardOrCutsAtTheWindow) {
  // Padding leaves 360 of the card's 400 units: Snug at 300 fits, Wide at 600 does not. Ribbon is
  // too wide as well but floats, and content may overrun a scroll view along its direction.
  Show(R"(<column name="Card" color="white" size="400 300" padding="20" spacing="10">
            <row name="Wide" size="600 50"/>
            <text name="Snug" size="300 40" text="Fits"/>
            <image name="Ribbon" color="white" anchor="top" at="0 40" size="500 60" float="true"/>
          </column>
          <scroll direction="horizontal" size="300 200" at="0 -500"><row><node size="900 100"/><text text="Scrolled"/></row></scroll>
          <row at="500 300"><text name="Cut" text="Over the edge"/></row>
          <row at="1200 0"><text name="Parked" text="Away"/></row>)");
  EXPECT_THAT(driver.Problems(), ElementsAre(HasSubstr("Card/Wide: runs past the edge of Canvas/Screen/Card"),
                                             HasSubstr("Cut: is cut by the edge of the window")));
}

TEST_F(DriverTest, FindsLettersCutByTheWindowAndRowsWiderThanTheListThatHoldsThem) {
  // Wide and the node inside it are both 600 across in a list of 400, so one row gives two
  // reports. The 900 high node overruns the list only in its scrolling direction.
  Show(R"(<text name="Edge" at="540 0" size="200 60" text="Cut off"/>
          <text name="Whole" at="300 100" size="200 60" text="Seen"/>
          <scroll name="List" size="400 300" at="0 -400"><column>
            <row name="Wide"><node size="600 80"/></row><row name="Narrow"><node size="380 80"/></row>
            <node size="300 900"/>
          </column></scroll>)");
  EXPECT_THAT(driver.Problems(),
              ElementsAre(HasSubstr("Edge: has letters cut by the edge of the window"),
                          HasSubstr("Wide: runs past the side of its scroll view"), HasSubstr("Wide/")));
}

TEST_F(DriverTest, FindsLettersThatLieOverOthersOnTheirLayerButNotWhereAClipOrALayerParts) {
  // Below sits 90 under Label and both are 80 high, which leaves a gap of 10. Clipped would lie at
  // -400 - 120 = -520, right on Beside, but its parent's clip hides it there.
  Show(R"(<text name="Label" size="400 80" text="Shop"/>
          <text name="Badge" size="400 80" at="20 10" text="Shop"/>
          <node order="5"><text name="Above" size="400 80" at="0 -20" text="Popup"/></node>
          <text name="Below" size="400 80" at="0 -90" text="Apart"/>
          <node clip="true" size="400 100" at="0 -400"><text name="Clipped" size="400 80" at="0 -120" text="Gone"/></node>
          <text name="Beside" size="400 80" at="0 -520" text="Under"/>)");
  EXPECT_THAT(driver.OverlappingTexts(),
              ElementsAre(HasSubstr("(Canvas/Screen/Label) lies over \"Shop\" (Canvas/Screen/Badge)")));
}

TEST_F(DriverTest, FindsLettersThatRunOffTheirPlateButNotThoseOnTheirOwnButtonOrBesideAPicture) {
  // A plate need not be the parent: Pill is a sibling of Beside and shares its place. Icon's own
  // text starts 15 beneath the picture, so Icon is not its plate.
  Show(R"(<button name="Fits" color="white" size="300 100"><text text="Buy" size="280 80"/></button>
          <image name="Small" color="white" size="120 60" at="0 -200"><text name="Long" text="Far too long" size="400 60"/></image>
          <image name="Pill" color="white" size="160 60" at="0 -400"/>
          <text name="Beside" text="Sticks out of the pill" size="500 60" at="0 -400"/>
          <image name="Icon" color="white" size="100" at="300 300"><text text="Below it" at="0 -90" size="200 50"/></image>)");
  EXPECT_THAT(driver.LettersOffPlates(),
              ElementsAre(HasSubstr("(Canvas/Screen/Small/Long) runs off its plate Canvas/Screen/Small"),
                          HasSubstr("(Canvas/Screen/Beside) runs off its plate Canvas/Screen/Pill")));
}

TEST_F(DriverTest, FindsPicturesDrawnOverLettersAndWordsOverAFaceButNotAStrikeAFrameOrAnotherLayer) {
  // Portrait spans 250 to 550 upwards, so its marked part, 0.4 to 0.9, spans 370 to 520 and Name
  // at 450 to 510 falls in it. Coin also lies on a marked part but holds no words.
  Show(R"(<text name="Label" size="300 80" text="Gallery"/>
          <image name="Badge" color="white" size="60" at="60 10"/>
          <text name="Old" size="200 60" at="0 -200" text="300"><image color="white" fillX="-6" height="4"/></text>
          <text name="Framed" size="200 60" at="0 -400" text="Framed"/>
          <image name="Frame" color="white" size="400 160" at="0 -400"/>
          <node order="5"><image name="Popup" color="white" size="100" at="0 -600"/></node>
          <text name="Under" text="Under a popup" at="0 -600" size="300 60"/>
          <image name="Portrait" color="white" size="300" at="-300 400"><KeptClear from="0.25 0.4" to="0.75 0.9"/></image>
          <text name="Name" text="Poppy" at="-300 480" size="200 60"/>
          <image name="Bubble" color="white" size="200" at="300 400"><KeptClear/><image name="Coin" color="white" size="80"/></image>)");
  EXPECT_THAT(
      driver.DrawnOverWordsAndFaces(),
      ElementsAre(HasSubstr("Canvas/Screen/Badge is drawn over \"Gallery\""),
                  HasSubstr("(Canvas/Screen/Name) is drawn over the marked part of Canvas/Screen/Portrait")));
}

// Lets a test create a fixture by hand: gtest leaves TestBody pure virtual, and the using
// declaration opens ExpectError to callers outside the class.
struct Fixture : EngineTest {
  using EngineTest::ExpectError;
  void TestBody() override {}
};

TEST(FixtureTest, ConsoleErrorsFailATestUnlessTheyAreExpected) {
  EXPECT_NONFATAL_FAILURE(Fixture().ExpectError("absent"), "absent");
  // The fixture is a named variable so that it is still alive when the error is raised.
  EXPECT_NONFATAL_FAILURE(Fixture fixture; Console::Error("surprise"), "surprise");
}

}  // namespace
}  // namespace velmora
