#include "engine/Engine.h"
#include "engine/UiTest.h"
#include "engine/base/Time.h"
#include "engine/draw/FigureMask.h"
#include "engine/draw/Graphic.h"
#include "engine/input/Answering.h"
#include "engine/input/HitTest.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/ScrollView.h"

namespace velmora {
namespace {

using InputTest = UiTest;

struct Spy : Component, PointerHandler {
  explicit Spy(std::string& log) : log(log) {}
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void Note(std::string_view what) { log += Format("{0}:{1} ", what, GetNode().name); }

  std::string& log;
};

TEST_F(InputTest, HitsByOrderThenTreeAndHonoursClipsAndShapes) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(<button name="B" size="100"/>)", "B"},
      {R"(<node order="-1"><button name="B" size="100"/></node>)", "A"},
      {R"(<image name="B" size="100" color="white"/>)", "A"},
      {R"(<node ignoresPointer="true"><button name="B" size="100"/></node>)", "A"},
      {R"(<node clip="true" size="20"><button name="B" size="100"/></node>)", "A"},
      {R"(<node name="B" size="100"><HitArea shape="circle"/></node>)", "A"},
      {R"(<button name="B" size="100" scale="0"/>)", "A"}};
  for (const auto& [above, hit] : cases) {
    const Ref<Node> root = Build(Format(R"(<node><button name="A" size="100"/>{0}</node>)", above));
    EXPECT_EQ(HitTest(Center("A") + Vec2{45, 45})->name, hit) << above;
    root->Destroy();
  }
}

TEST_F(InputTest, AFastDragEntersEverythingAndTheReleaseGoesToWhatWasPressed) {
  Build(
      R"(<row spacing="40"><node name="A" size="60"><HitArea/></node><node name="B" size="60"><HitArea/></node>
    <node name="C" size="60"><node size="60"><HitArea/></node></node></row>)");
  std::string log;
  for (const char* name : {"A", "B", "C"}) Named(name).Add<Spy>(log);

  driver.Press(Center("A"));
  Service<Input>().PointerUp(Center("C"));
  driver.Step();
  EXPECT_EQ(std::exchange(log, ""), "enter:A down:A enter:B enter:C up:A ");

  driver.TapAt(Center("C"));
  EXPECT_EQ(log, "down:C up:C click:C ");
}

TEST_F(InputTest, AButtonThatDoesNotRespondSwallowsTheTap) {
  Build(R"(<button name="Outer" size="400"><button name="Inner" size="100"/></button>)");
  std::string log;
  Button& inner = Named<Button>("Inner");
  Named<Button>("Outer").OnClick.Add(this, [&] { log += "outer "; });
  inner.OnDown.Add(this, [&] { log += "down "; });
  inner.OnClick.Add(this, [&] { log += "click "; });

  inner.SetEnabled(false);
  driver.TapAt(Center("Inner"));
  inner.SetEnabled(true);
  inner.SetInteractable(false);
  driver.TapAt(Center("Inner"));
  EXPECT_EQ(log, "");

  inner.SetInteractable(true);
  // Come back to life, it holds off taps for a moment, as one that has just appeared.
  driver.TapAt(Center("Inner"));
  EXPECT_EQ(log, "");
  driver.Wait(Button::APPEARING_SECONDS);
  driver.Drag(Center("Inner"), Center("Inner") + Vec2{150, 0});
  driver.TapAt(Center("Inner"));
  EXPECT_EQ(log, "down down click ");
}

TEST_F(InputTest, AButtonThatHasJustAppearedSwallowsTheTapsMeantForWhatWasThereBefore) {
  Build(R"(<node><button name="Ok" size="100" active="false"/></node>)");
  Button& ok = Named<Button>("Ok");
  int clicks = 0;
  ok.OnClick.Add(this, [&] { ++clicks; });
  ok.SetActive(true);
  const Vec2 center = Center("Ok");
  driver.TapAt(center);
  // Nor is a press that began then a tap, however late it ends.
  driver.Press(center);
  driver.Wait(Button::APPEARING_SECONDS);
  driver.Release();
  EXPECT_EQ(clicks, 0);
  driver.TapAt(center);
  EXPECT_EQ(clicks, 1);

  // One that is brought in for longer holds off for as long, and the driver waits for it as a player would.
  ok.HoldOff(1);
  driver.Wait(0.5f);
  driver.TapAt(center);
  EXPECT_EQ(clicks, 1);
  const double start = Time().realNow;
  driver.Tap("Ok");
  EXPECT_EQ(clicks, 2);
  EXPECT_GE(Time().realNow - start, 0.5 - Driver::FRAME_SECONDS);

  // A long frame, as when what was shown took long to draw, does not end the hold-off before the player
  // has seen the button: the press that comes with that frame was made while it was not yet there.
  ok.SetActive(false);
  ok.SetActive(true);
  Service<Input>().PointerDown(center);
  Engine::Current().Step(1);
  driver.Release();
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, AButtonThatSpendsHoldsOffWhileItMovesAndForAReactionTimeAfterItStops) {
  Build(R"(<node name="Panel" size="400">
             <button name="Buy" size="100" spends="true" active="false"/><button name="Other" size="100" at="0 150"/>
           </node>)");
  driver.Wait(Button::APPEARING_SECONDS);
  Button& buy = Named<Button>("Buy");
  int clicks = 0;
  buy.OnClick.Add(this, [&] { ++clicks; });
  // However long what carries it takes, the taps at its place go for nothing until it has stood still.
  constexpr float MOTION_SECONDS = 0.8f;
  const auto bringIn = [&] {
    buy.SetActive(false);
    Named("Panel").SetScale(0.5f);
    tween::Scale(Named("Panel"), 1, MOTION_SECONDS);
    buy.SetActive(true);
  };
  bringIn();
  const Vec2 center = Center("Buy");
  EXPECT_FALSE(Named<Button>("Other").IsHoldingOff()) << "Only a button that spends holds off";
  const double start = Time().realNow;
  while (Time().realNow - start < MOTION_SECONDS + Button::REACTION_SECONDS - 3 * Driver::FRAME_SECONDS)
    driver.TapAt(center);
  EXPECT_EQ(clicks, 0);
  driver.Wait(2 * Driver::FRAME_SECONDS);
  driver.TapAt(center);
  EXPECT_EQ(clicks, 1);

  // It holds off again each time it is shown.
  bringIn();
  driver.Wait(MOTION_SECONDS + Button::REACTION_SECONDS - 3 * Driver::FRAME_SECONDS);
  driver.TapAt(center);
  EXPECT_EQ(clicks, 1);
  driver.Wait(2 * Driver::FRAME_SECONDS);
  driver.TapAt(center);
  EXPECT_EQ(clicks, 2);

  // Long after it came, what carries it moves it away and back: that is watched as well.
  driver.Wait(3);
  tween::Sequence(Named("Panel"))
      .Append(tween::MoveLocal(Named("Panel"), {0, 40}, 0.2f))
      .Append(tween::MoveLocal(Named("Panel"), {}, 0.2f));
  driver.Wait(0.4f + Button::REACTION_SECONDS - 3 * Driver::FRAME_SECONDS);
  driver.TapAt(center);
  EXPECT_EQ(clicks, 2);
  driver.Wait(2 * Driver::FRAME_SECONDS);
  driver.TapAt(center);
  EXPECT_EQ(clicks, 3);

  // But what goes on swaying where it stands answers after two seconds and a reaction time.
  tween::Rotate(Named("Panel"), 3, 0.5f).SetLoops(Tween::FOREVER, LoopType::Yoyo);
  driver.Wait(2 + Button::REACTION_SECONDS + 0.1f);
  driver.TapAt(center);
  EXPECT_EQ(clicks, 4);
}

TEST_F(InputTest, AButtonThatSpendsAnswersNoBounceNorATapThatCameFromElsewhere) {
  Build(R"(<node size="1000">
             <button name="Buy" size="100" spends="true"/><button name="Close" size="100" at="0 300"/>
             <scroll name="List" size="300" at="0 -300"><node size="300 900"><button name="Pack" size="100" spends="true"/></node></scroll>
           </node>)");
  driver.Wait(1);
  int bought = 0;
  for (const char* name : {"Buy", "Pack"}) Named<Button>(name).OnClick.Add(this, [&] { ++bought; });
  const auto drumOn = [&](std::string_view name, float seconds) {
    for (const double until = Time().realNow + seconds; Time().realNow < until;) driver.TapAt(Center(name));
  };
  const float justUnder = Button::REACTION_SECONDS - 3 * Driver::FRAME_SECONDS;

  // A double tap, or a finger drumming on it, buys once a reaction time.
  drumOn("Buy", justUnder);
  EXPECT_EQ(bought, 1);
  driver.Wait(Button::REACTION_SECONDS);

  // The tap that closed what lay over it, and all that follow within a reaction time of it, buy nothing.
  driver.TapAt(Center("Close"));
  drumOn("Buy", justUnder);
  EXPECT_EQ(bought, 1);
  driver.Wait(2 * Driver::FRAME_SECONDS);
  driver.TapAt(Center("Buy"));
  EXPECT_EQ(bought, 2);
  // However long the frame after the other press took to draw, a press that comes with the next was made
  // before the player saw what it uncovered.
  driver.Wait(Button::REACTION_SECONDS);
  driver.TapAt(Center("Close"));
  Service<Input>().PointerDown(Center("Buy"));
  Engine::Current().Step(1);
  Service<Input>().PointerUp(Center("Buy"));
  driver.Step();
  EXPECT_EQ(bought, 2);
  // Nor does a tap that follows a slow one elsewhere: what that took away went only as it was let go.
  driver.Wait(Button::REACTION_SECONDS);
  driver.Press(Center("Close"));
  driver.Wait(1);
  driver.Release();
  driver.TapAt(Center("Buy"));
  EXPECT_EQ(bought, 2);

  // Nor does a tap on a list that is still moving, and the driver waits as a player would.
  driver.Wait(Button::REACTION_SECONDS);
  Named("List").Get<ScrollView>()->SetNormalizedPosition({0, 0.5f});
  driver.Step();
  Named("List").Get<ScrollView>()->SetNormalizedPosition({0, 0});
  driver.TapAt(Center("Pack"));
  EXPECT_EQ(bought, 2);
  driver.Tap("Pack");
  EXPECT_EQ(bought, 3);
}

TEST_F(InputTest, ACardThatSpendsBuysOnlyOnceItsListShowsItWhole) {
  Build(R"(<scroll name="List" size="400 500"><column name="Rows">
             <node height="400"/><button name="Pack" spends="true" fillX="0" height="300"/>
             <node name="Tall" fillX="0" height="900"><button name="Buy" spends="true" size="200 100"/></node>
           </column></scroll>)");
  driver.Wait(1);
  int bought = 0;
  for (const char* name : {"Pack", "Buy"}) Named<Button>(name).OnClick.Add(this, [&] { ++bought; });
  ScrollView& list = Named<ScrollView>("List");

  // Only its top shows above the list's lower edge: a tap there brings it up, by the least way, and buys
  // nothing.
  ASSERT_FALSE(Named<Button>("Pack").IsSeenWhole());
  driver.TapAt(Lerp(Center("List"), Center("Pack"), 0.5f));
  EXPECT_EQ(bought, 0);
  driver.Wait(1);
  EXPECT_TRUE(Named<Button>("Pack").IsSeenWhole());
  EXPECT_EQ(Named("Rows").AnchoredPosition().y, 200);
  driver.TapAt(Center("Pack"));
  EXPECT_EQ(bought, 1);

  // A card taller than the list cannot be seen whole, and then its button is enough.
  list.CenterOn(Named("Buy"));
  driver.Wait(1);
  EXPECT_TRUE(Named<Button>("Buy").IsSeenWhole());
  driver.TapAt(Center("Buy"));
  EXPECT_EQ(bought, 2);
}

// A picture that a mask cuts is hit only where it is drawn, and what lies beneath its hidden part is hit.
TEST_F(InputTest, AMaskedPictureIsHitOnlyWhereItShows) {
  for (const MaskInteraction interaction :
       {MaskInteraction::None, MaskInteraction::VisibleInsideMask, MaskInteraction::VisibleOutsideMask}) {
    const Ref<Node> root = Build(R"(<node><button name="Under" size="200"/>
        <node order="5"><node name="Mask" size="100"><FigureMask/></node><button name="Masked" size="200"/></node>
      </node>)");
    Named<Button>("Masked").GetNode().Get<Graphic>()->maskInteraction = interaction;
    const Vec2 inside = Center("Masked");
    const Vec2 outside = inside + Vec2{80, 80};
    const bool showsInside = interaction != MaskInteraction::VisibleOutsideMask;
    const bool showsOutside = interaction != MaskInteraction::VisibleInsideMask;
    EXPECT_EQ(HitTest(inside)->name, showsInside ? "Masked" : "Under") << static_cast<int>(interaction);
    EXPECT_EQ(HitTest(outside)->name, showsOutside ? "Masked" : "Under") << static_cast<int>(interaction);
    root->Destroy();
    driver.Step();
  }
}

// A button that spends buys nothing while any of it is hidden. A list that cuts off its card brings it into
// view (above); what nothing can bring into view ignores the tap: the edge of a panel that clips, the edge of
// the screen, the side of a list that moves only up and down, a panel round a list that shows it whole. The
// part that shows takes the tap; the hidden part is not there to be tapped.
TEST_F(InputTest, AButtonThatSpendsIgnoresATapWhileAnythingButItsListCutsIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"nothing", R"(<button name="Buy" size="200" spends="true"/>)"},
      {"a panel that clips",
       R"(<node clip="true" size="300 150" at="0 -50"><button name="Buy" size="200" spends="true" at="0 -50"/></node>)"},
      {"the edge of the screen",
       R"(<node fill="0"><button name="Buy" size="200" spends="true" anchor="top" at="0 100"/></node>)"},
      {"the side of a list", R"(<scroll size="300 400"><node size="300 900">
         <button name="Buy" size="200" spends="true" anchor="top" at="120 -150"/></node></scroll>)"},
      {"a panel round a list",
       R"(<node clip="true" size="400 250"><scroll size="400 400"><node size="400 900">
         <button name="Buy" size="200" spends="true" anchor="top" at="0 -10"/></node></scroll></node>)"},
  };
  for (const auto& [what, xml] : cases) {
    SCOPED_TRACE(what);
    const Ref<Node> root = Build(Format(R"(<node fill="0">{0}</node>)", xml));
    driver.Wait(1);
    Node& node = Named("Buy");
    int bought = 0;
    node.Get<Button>()->OnClick.Add(this, [&] { ++bought; });
    const bool isCut = std::string_view(what) != "nothing";
    EXPECT_EQ(node.Get<Button>()->IsSeenWhole(), !isCut);

    const Rect own = node.WorldRect();
    const Rect shown = own.Intersect(ClipAbove(node));
    ASSERT_FALSE(shown.IsEmpty());
    const Vec2 sliver = Screen::WorldToScreen(shown.Center());
    EXPECT_EQ(HitTest(sliver), &node);
    driver.TapAt(sliver);
    driver.Wait(1);
    EXPECT_EQ(bought, isCut ? 0 : 1);
    EXPECT_EQ(node.WorldRect(), own) << "nothing brought it into view";
    if (isCut) {
      // Beyond whichever edge cuts it.
      const Vec2 hidden = own.max.y > shown.max.y + 1 ? Vec2{shown.Center().x, (own.max.y + shown.max.y) / 2}
                          : own.min.y < shown.min.y - 1
                              ? Vec2{shown.Center().x, (own.min.y + shown.min.y) / 2}
                              : Vec2{(own.max.x + shown.max.x) / 2, shown.Center().y};
      EXPECT_NE(HitTest(Screen::WorldToScreen(hidden)), &node);
    }
    root->Destroy();
    driver.Step();
  }
}

TEST_F(InputTest, AButtonReturnsToItsScaleAndMayBeDestroyedByItsOwnClick) {
  const Ref<Node> root = Build(R"(<button name="Ok" size="100" scale="2"/>)");
  const Vec2 edge = Center("Ok") + Vec2{98, 0};
  int clicks = 0;
  root->Get<Button>()->OnClick.Add(this, [&] {
    if (++clicks == 2) root->Destroy();
  });
  driver.Press(edge);
  driver.Wait(0.2f);
  EXPECT_LT(root->Scale().x, 2);
  driver.Release();
  driver.Wait(0.5f);
  EXPECT_EQ(root->Scale().x, 2);

  driver.TapAt(edge);
  driver.TapAt(edge);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(root);
}

TEST_F(InputTest, AButtonThatSpendsAnswersOnlyAPressThatWasLetGoOnItUndrawn) {
  Build(R"(<node size="1000">
             <button name="Buy" size="200" spends="true"/><button name="Other" size="200" at="0 400"/>
           </node>)");
  int bought = 0;
  int others = 0;
  Named<Button>("Buy").OnClick.Add(this, [&] { ++bought; });
  Named<Button>("Other").OnClick.Add(this, [&] { ++others; });
  const Vec2 buy = Center("Buy");
  const Vec2 other = Center("Other");
  const Vec2 away = buy + Vec2{300, 0};
  const auto secondPress = [&](Vec2 first, Vec2 second) {
    driver.Press(first);
    driver.Wait(0.1f);
    driver.Press(second);
    driver.Wait(0.1f);
    driver.Release();
  };
  const struct {
    const char* gesture;
    std::function<void()> make;
    int bought;
    int others;
  } cases[] = {
      {"a tap", [&] { driver.TapAt(buy); }, 1, 0},
      {"a press that trembles", [&] { driver.Drag(buy, buy + Vec2{10, 6}); }, 1, 0},
      {"a press elsewhere let go on it", [&] { driver.Drag(other, buy); }, 0, 0},
      {"a press on it drawn away and back",
       [&] {
         driver.Press(buy);
         driver.MoveTo(away);
         driver.Wait(0.1f);
         driver.MoveTo(buy);
         driver.Wait(0.1f);
         driver.Release();
       },
       0, 0},
      {"a press on it swept off and back within one move",
       [&] {
         driver.Press(buy);
         Service<Input>().PointerMove(away);
         Service<Input>().PointerMove(buy);
         driver.Step();
         driver.Release();
       },
       0, 0},
      // One pointer: a press that comes while another is down is not that one's release.
      {"a second press while it is held", [&] { secondPress(buy, other); }, 0, 1},
      {"a press on it while another is held", [&] { secondPress(other, buy); }, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.gesture);
    bought = others = 0;
    driver.Wait(2 * Button::REACTION_SECONDS);
    row.make();
    driver.Wait(Button::REACTION_SECONDS);
    EXPECT_EQ(bought, row.bought);
    EXPECT_EQ(others, row.others);
  }

  // A slow tap holds it off from its release on, so that the tap after it is a double tap.
  bought = 0;
  driver.Press(buy);
  driver.Wait(0.6f);
  driver.Release();
  driver.Wait(Button::REACTION_SECONDS / 2);
  driver.TapAt(buy);
  EXPECT_EQ(bought, 1);
}

/// Charges as a pointer handler that is no button.
struct Charger : Component, PointerHandler {
  void OnPointerClick(const PointerEvent&) override { CheckCharge("energy"); }
};

TEST_F(InputTest, OnlyAButtonThatSpendsOrNoInputAtAllMayCharge) {
  Build(R"(<node size="1000">
             <button name="Plain" size="200" at="-300 0"/>
             <button name="Buy" size="200" spends="true"/>
             <node name="Board" size="200" at="300 0"/>
           </node>)");
  for (const char* name : {"Plain", "Buy"}) {
    // A tap that charges twice is told of once.
    Named<Button>(name).OnClick.Add(this, [] {
      CheckCharge("crystals");
      CheckCharge("crystals");
    });
  }
  Named("Board").Add<Charger>();
  MakeHittable(Named("Board"));

  driver.Tap("Buy");
  tween::After(0.1f, this, [] { CheckCharge("cash"); });
  driver.Wait(0.2f);
  EXPECT_EQ(Answering::Now(), nullptr);
  EXPECT_FALSE(WasLogged("The player was charged"));

  ExpectError("charged for crystals by a click of Test1:2 (");
  driver.Tap("Plain");
  EXPECT_TRUE(WasLogged("/Plain), a button that does not say spends=\"true\""));
  ExpectError("charged for energy by a pointer event on ");
  driver.Tap("Board");
  ExpectError("charged for cash by the back key");
  const Answering answering(Answering::Key{"back"});
  CheckCharge("cash");
  EXPECT_EQ(Answering::Now(), &answering);
}

}  // namespace
}  // namespace velmora
