// The gacha building, the jigsaw and the plain prize cells, which no screen holds.
#include "GachaFixture.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/crosspromo/PieceGenerator.h"
#include "events/gacha/PrizeCells.h"
#include "events/gacha/UIGatcha.h"
#include "map/town/ProfitTimer.h"

namespace velmora {
namespace {

class GachaWidgetsTest : public GachaFixture {
 protected:
  // The backdrop is built on the canvas first and the widget becomes its child, so T is laid out
  // inside a node that covers the screen.
  template <class T>
  Ref<T> Present(std::string_view source) {
    Service<TemplateLibrary>().Define("Stage",
                                      R"(<image sprite="screen_bg" mode="cover" fill="0" order="300"/>)");
    return Instantiate<T>(source, *Instantiate("Stage", Canvas()));
  }
};

TEST_F(GachaWidgetsTest, TheBuildingCountsDownJumpsAndAnswersEachTapOnce) {
  StartOnHub();
  const auto building = Present<UIGatcha>(UIGatcha::TEMPLATE);
  int taps = 0;
  // Init runs twice, first without a handler. Two taps below must give a count of 2, so a repeated
  // Init may not hook the buttons up a second time, which would count a tap double.
  building->Init({});
  building->Init({this, [&] { ++taps; }});
  building->gatchaTimer->StartTimer(3);
  building->ShowWarning();
  const Node& sign = driver.WaitFor("GachaBuilding/Warning");
  driver.Wait(1.6f);
  EXPECT_EQ(sign.AnchoredPosition().y, 30);
  driver.Wait(0.87f);
  EXPECT_NEAR(sign.AnchoredPosition().y, 60, 0.5f);
  // The two waits come to about 2.47 s of the 3 s countdown, so the ready sign must still be
  // hidden here.
  EXPECT_FALSE(driver.IsShown("GachaBuilding/Ready"));
  CheckScreen("gacha_building");

  driver.Tap("GachaBuilding/Ready");
  driver.Tap("GachaBuilding/Building");
  EXPECT_EQ(taps, 2);
  EXPECT_FALSE(building->gatchaTimer->IsActive());
  CheckScreen("gacha_building_ready");

  // A ReachDay count equal to the profile's day is already met, and one day more is not. The
  // DateGirl entry with key 999 must not hold the result back.
  building->openConditions = {{ZoneOpenConditionType::DateGirl, 5, "999"},
                              {ZoneOpenConditionType::ReachDay, Data().Profile.Day}};
  EXPECT_TRUE(building->AreOpenConditionsMet());
  ++building->openConditions.back().Count;
  EXPECT_FALSE(building->AreOpenConditionsMet());
}

TEST_F(GachaWidgetsTest, TheJigsawsPiecesFitAndTheNewOnesFlyInInOrder) {
  StartOnHub();
  const auto puzzle = Present<PieceGenerator>(PieceGenerator::TEMPLATE);
  const SpritePtr picture = SpriteById("girl_3_photo_1_icon");
  puzzle->GeneratePuzzle(picture, 16, 16);
  driver.Step();
  // The second call has to replace the 16 finished pieces of the first, or the child count below
  // would be more than 16. Of its 5 pieces the last 2, numbers 3 and 4, are new.
  puzzle->GeneratePuzzle(picture, 5, 2);
  driver.Step();
  // The nodes are named from "-1" to "14", hence the shift by one for numbers 0 to 15.
  const auto piece = [&](int number) -> Node& { return *puzzle->GetNode().Find(ToText(number - 1)); };
  const auto look = [&](int number) { return *piece(number).GetBelow<Image>()->material; };

  EXPECT_EQ(piece(0).LocalPosition(), (Vec2{-253, 257}));
  EXPECT_EQ(piece(15).LocalPosition(), (Vec2{257, -253}));
  // Columns and rows lie 170 apart, so piece 4, first in the second row, belongs at y = 257 - 170
  // = 87. After 0.3 s piece 3 is on its way while piece 4 still waits at its starting point.
  driver.Wait(0.3f);
  EXPECT_GT(piece(3).Scale().x, 0.5f);
  EXPECT_EQ(piece(4).LocalPosition(), (Vec2{0, 500}));
  driver.Wait(0.7f);
  EXPECT_EQ(piece(4).LocalPosition(), (Vec2{-253, 87}));
  EXPECT_EQ(puzzle->GetNode().ChildCount(), 16);
  CheckScreen("jigsaw");

  using enum JigsawShape::Edge;
  const auto fit = [](auto a, auto b) { return a != b && a != Straight && b != Straight; };
  for (int number = 0; number < 16; ++number) {
    SCOPED_TRACE(number);
    const JigsawShape shape = *look(number).jigsaw;
    EXPECT_EQ(look(number).isGrey, number >= 5);
    EXPECT_EQ(shape.left == Straight, number % 4 == 0);
    EXPECT_EQ(shape.top == Straight, number < 4);
    // Testing for the last column or row first also keeps look from asking for a piece past 15,
    // which Find could not supply. Number 5 is matched with 6 on its right and 9 below.
    EXPECT_TRUE(number % 4 == 3 ? shape.right == Straight : fit(shape.right, look(number + 1).jigsaw->left));
    EXPECT_TRUE(number >= 12 ? shape.bottom == Straight : fit(shape.bottom, look(number + 4).jigsaw->top));
  }
}

TEST_F(GachaWidgetsTest, ThePlainCellsShowAnItem) {
  StartOnHub();
  Service<TemplateLibrary>().Define("Cell", R"(
    <node name="Cell" size="200">
      <UIGatchaRewardElement/><UIGatchaRewardPair icon="#RewardIcon" text="#CountText"/>
      <image name="Background" size="9"/><image name="Frame" size="9"/><image name="RewardIcon" size="9"/>
      <text name="CountText" style="body"/>
    </node>)");
  const auto cell = Present<UIGatchaRewardElement>("Cell");
  const auto item = FindById(Data().Items, 40);
  cell->GetNode().Get<UIGatchaRewardPair>()->Init(item);
  EXPECT_EQ(driver.TextOf("Cell"), Locale::Get(item->TitleKey));

  const Node& icon = driver.WaitFor("Cell/RewardIcon");
  cell->Hide(0.1f);
  driver.Wait(0.2f);
  EXPECT_EQ(icon.Get<Image>()->color.a, 0);
  cell->Show(0.9f);
  // Opacity is complete before the size is: 0.6 s into a 0.9 s showing the icon is opaque but only
  // about 0.8 of its scale.
  driver.Wait(0.6f);
  EXPECT_EQ(icon.Get<Image>()->color.a, 1);
  EXPECT_NEAR(icon.Scale().x, 0.8f, 0.03f);
  driver.Wait(0.4f);
  EXPECT_EQ(icon.Scale().x, 1);
}

}  // namespace
}  // namespace velmora
