/*
 * Builds small interface trees from markup and checks the boxes the layout gives their nodes,
 * written as "x y width height" with y growing downwards. Build leaves a tree laid out, so the
 * first boxes are read at once. After a node is hidden, a text changed or the root narrowed,
 * driver.Step() or UpdateLayout runs before the next look.
 */
#include "engine/UiTest.h"
#include "engine/text/Text.h"
#include "engine/ui/Layout.h"

namespace velmora {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, ARowSharesFreeRoomAndSkipsWhatIsHiddenOrFloats) {
  Build(R"(<row size="500 100" padding="10" spacing="20" align="top">
    <node name="Back" fill="0"/><node name="Badge" float="true" size="10"/>
    <node name="A" size="100 30" pivot="top-left"/><node name="B" flex="1" fillY="0"/><node name="C" flex="3" height="40"/>
    </row>)");
  EXPECT_EQ(Box("Back"), "0 0 500 100");
  EXPECT_EQ(Box("Badge"), "245 45 10 10");
  EXPECT_EQ(Box("A"), "10 10 100 30");
  // Of 500, padding takes 20, two gaps 40 and A 100; the 340 left is split 1 to 3, so B gets 85
  // and C 255.
  EXPECT_EQ(Box("B"), "130 10 85 80");
  EXPECT_EQ(Box("C"), "235 10 255 40");

  Named("A").SetActive(false);
  driver.Step();
  // Without A there is one gap: 480 - 20 = 460, a quarter of which is 115.
  EXPECT_EQ(Box("B"), "10 10 115 80");
}

TEST_F(LayoutTest, ASqueezingRowOverlapsWhatItCannotHoldAndAlignsWhatItCan) {
  Build(R"(<row size="310 50" spacing="10" align="right" squeeze="true">
    <node name="A" size="100 50"/><node name="B" size="100 50"/><node name="C" size="100 50"/><node name="D" size="100 50"/>
    </row>)");
  EXPECT_EQ(Box("A"), "0 0 100 50");
  // Four nodes and their gaps need 430 of 310, so they start (310 - 100) / 3 = 70 apart.
  EXPECT_EQ(Box("B"), "70 0 100 50");
  EXPECT_EQ(Box("D"), "210 0 100 50");

  Named("A").SetActive(false);
  Named("B").SetActive(false);
  driver.Step();
  EXPECT_EQ(Box("C"), "100 0 100 50");
  EXPECT_EQ(Box("D"), "210 0 100 50");
}

TEST_F(LayoutTest, NestedLayoutsGrowAndShrinkWithAWrappedTextEvenWhileHidden) {
  const Ref<Node> root = Build(R"(<column width="400" padding="10">
    <row name="Row" fillX="0"><node size="80 20"/><text name="Body" wrap="true">Hi</text></row>
    <node name="Foot" size="50"/></column>)");
  Text& body = Named<Text>("Body");
  const float shortHeight = root->Size().y;
  // 400 less the padding of 20 and the neighbour's 80.
  EXPECT_EQ(body.GetNode().Size().x, 300);

  root->SetActive(false);
  body.SetText("A text that is long enough to need several lines in so narrow a box");
  UpdateLayout(body.GetNode());
  const float textHeight = std::ceil(body.PreferredHeight(300));
  EXPECT_GT(root->Size().y, shortHeight);
  EXPECT_EQ(Box("Foot"), Format("175 {0} 50 50", 10 + textHeight));

  body.SetText("Hi");
  root->SetActive(true);
  driver.Step();
  EXPECT_EQ(root->Size().y, shortHeight);
  EXPECT_FALSE(Canvas().needsLayout);
}

TEST_F(LayoutTest, AGridFollowsTheWidthOfWhatItFills) {
  const Ref<Node> root = Build(R"(<node size="320 900"><node fill="0">
    <grid name="Grid" anchor="top" fillX="0" cell="100 50" spacing="10" alignLastRow="true">
      <node/><node/><node name="Third"/><node name="Last"/></grid></node></node>)");
  EXPECT_EQ(Box("Grid"), "0 0 320 110");
  EXPECT_EQ(Box("Third"), "220 0 100 50");
  EXPECT_EQ(Box("Last"), "110 60 100 50");

  root->SetWidth(100);
  driver.Step();
  // Only one column fits now: four rows of 50 and three gaps of 10 make 230.
  EXPECT_EQ(Box("Grid"), "0 0 100 230");
  EXPECT_EQ(Box("Last"), "0 180 100 50");
}

}  // namespace
}  // namespace velmora
