/*
 * Plays the part of the player: a driver drags, taps, turns the wheel and types, and the tests
 * then read back positions, texts and callbacks. Scenes come from XML that the fixture builds on
 * the canvas, and their nodes are mostly looked up by name. The image test instead draws into a
 * painter that only adds up areas. The expected numbers follow from the sizes written in the XML,
 * so a change to a size there means working them out again.
 */
#include <set>

#include "engine/UiTest.h"
#include "engine/draw/Painter.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeptClear.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace velmora {
namespace {

using WidgetTest = UiTest;

// Three rows of 500 make the content 1500 high in a window of 500, which leaves 1000 to scroll;
// the numbers in the tests that build this rest on that. The first row is a button as high as the
// window, so a press at the list's center lands on it.
constexpr const char* LIST = R"(<scroll name="List" size="400 500" scrollbar="#Bar">
  <column name="Rows"><button name="First" fillX="0" height="500"/><node height="500"/><node name="Last" height="500"/></column>
  <scrollbar name="Bar" direction="vertical" anchor="right" fillY="0" width="20"><node name="Handle"/></scrollbar>
  </scroll>)";

TEST_F(WidgetTest, ADragScrollsInsteadOfClickingThenGlidesAndSpringsBack) {
  Build(LIST);
  const Node& rows = Named("Rows");
  bool wasClicked = false;
  Named<Button>("First").OnClick.Add(this, [&] { wasClicked = true; });

  // Pulling down at the top moves the content before its start, hence the negative offset. Within
  // a second it must be back at 0.
  driver.Drag(Center("List"), Center("List") + Vec2{0, -200});
  EXPECT_LT(rows.AnchoredPosition().y, 0);
  driver.Wait(1);
  EXPECT_EQ(rows.AnchoredPosition().y, 0);

  // The pointer itself moves only 4 * 50 = 200, so an offset above 400 has to come from the glide
  // after the release.
  driver.Press(Center("List"));
  for (int step = 1; step <= 4; ++step) driver.MoveTo(Center("List") + Vec2{0, 50.f * step});
  driver.Release();
  driver.Wait(3);
  EXPECT_GT(rows.AnchoredPosition().y, 400);
  EXPECT_FALSE(wasClicked);

  // The wheel stops at the end, 1500 - 500 = 1000. Without the last row the content is 1000 high,
  // so the end moves to 500 and the list has to follow.
  driver.Wheel(Center("List"), -50);
  EXPECT_EQ(rows.AnchoredPosition().y, 1000);
  Named("Last").SetActive(false);
  driver.Wait(1);
  EXPECT_EQ(rows.AnchoredPosition().y, 500);
}

TEST_F(WidgetTest, AScrollViewReportsTweensAndKeepsStepWithItsScrollbar) {
  Build(LIST);
  ScrollView& list = Named<ScrollView>("List");
  // Starts outside the range of 0 to 1, so a report that never comes can't pass for a position.
  float reported = -1;
  list.OnChanged.Add(this, [&](Vec2 position) { reported = position.y; });

  tween::MoveAnchoredY(list.Content(), 250, 0.1f);
  driver.Wait(0.2f);
  // 250 of 1000 is 0.25. The handle takes 500 / 1500 of the bar's 500, about 167, which leaves 333
  // to travel, and a quarter of that is 83.
  EXPECT_EQ(reported, 0.25f);
  EXPECT_EQ(Box("Handle"), "0 83 20 167");

  // The handle has only 250 left to travel, so a drag of 400 runs past the end and the position
  // must stop at 1.
  driver.Drag(Center("Handle"), Center("Handle") + Vec2{0, -400});
  EXPECT_EQ(reported, 1);
  // The first row's middle is 250 below the top, half the window's height, so centering it needs
  // no offset.
  list.CenterOn(Named("First"));
  EXPECT_EQ(list.NormalizedPosition().y, 0);
}

TEST_F(WidgetTest, ADragAcrossAnInnerScrollViewMovesTheOuterOne) {
  Build(R"(<scroll name="Outer" size="400"><node height="2000">
    <scroll name="Inner" direction="horizontal" anchor="top" size="400"><node width="2000"/></scroll></node></scroll>)");
  // The inner view fills the outer one's window, so the drag begins on it. It scrolls only
  // sideways, so the upward movement has to reach the outer one.
  driver.Drag(Center("Outer"), Center("Outer") + Vec2{0, 100});
  EXPECT_GT(Named<ScrollView>("Outer").NormalizedPosition().y, 0);
  EXPECT_EQ(Named<ScrollView>("Inner").NormalizedPosition().x, 0);
}

TEST_F(WidgetTest, ADropdownPicksAnOptionAndClosesOnATapElsewhere) {
  Define("Option", R"(<button size="300 80"><text/></button>)");
  Build(R"(<node><dropdown name="Filter" size="300 80" option="Option">
      <text name="Label"/><column name="List" anchor="bottom" pivot="top"/></dropdown>
    <toggle name="Switch" at="0 -120" size="900 80"><node name="On"/></toggle></node>)");
  Dropdown& filter = Named<Dropdown>("Filter");
  filter.SetOptions({"All", "Favourites"});
  std::vector<int> changes;
  filter.OnChanged.Add(this, [&](int index) { changes.push_back(index); });

  driver.Tap("Filter");
  driver.TapText("Favourites");
  // The label's text alone is left: an open list would show "All" as well.
  EXPECT_EQ(driver.Texts(), std::vector<std::string>{"Favourites"});

  driver.Tap("Filter");
  // What catches the tap elsewhere has only just come, and lets the player see that first.
  driver.Wait(Button::APPEARING_SECONDS);
  // Two options of 80 hang from -40 to -200, over the switch's middle at -120. A point 400 to the
  // side clears the 300 wide options but is still on the 900 wide switch, which must stay off.
  driver.TapAt(Center("Switch") + Vec2{400, 0});
  EXPECT_FALSE(filter.IsOpen());
  EXPECT_FALSE(Named<Toggle>("Switch").IsOn());
  // Index 1 just once: closing the list without a choice reports nothing.
  EXPECT_EQ(changes, std::vector{1});

  driver.Tap("Switch");
  EXPECT_TRUE(driver.IsShown("On"));
}

TEST_F(WidgetTest, ATextInputEditsByCharacterUntilAPressElsewhere) {
  Build(
      R"(<input name="Field" size="600 100" maxLength="5"><text name="Label" fill="10"/><node name="Placeholder"/></input>)");
  const TextInput& field = Named<TextInput>("Field");
  // Typed before the field is tapped, so none of it may turn up in the text.
  driver.Type("lost");
  driver.Tap("Field");
  driver.Type("да\n日本語です");
  // The line break is dropped and the limit of 5 counts characters, not bytes: two Cyrillic and
  // three Japanese ones fit, and the last two are cut.
  EXPECT_EQ(field.GetText(), "да日本語");
  EXPECT_FALSE(driver.IsShown("Placeholder"));

  // The caret steps back before the last character, Backspace takes the one in the middle and "!"
  // replaces it. Home and Delete then remove the first letter. The "x" comes after the press
  // elsewhere and must be lost.
  driver.PressKey(EditKey::Left);
  driver.PressKey(EditKey::Backspace);
  driver.Type("!");
  driver.PressKey(EditKey::Home);
  driver.PressKey(EditKey::Delete);
  driver.TapAt({10, 10});
  driver.Type("x");
  EXPECT_EQ(driver.TextOf("Label"), "а日!語");
  EXPECT_FALSE(Service<Input>().WantsText());
}

/// Adds up what is drawn.
struct AreaPainter final : Painter {
  // Leaves the transform out, so areas are in the image's own units. Sums run on over calls, so
  // each image needs a new painter.
  void DrawQuad(const TexturePtr&, const Rect& uv, const Rect& rect, const Color&,
                const Transform&) override {
    area += rect.Width() * rect.Height();
    textureShare += uv.Width() * uv.Height();
  }
  float PixelsPerCanvasUnit() const override { return 1; }

  float area = 0;
  float textureShare = 0;
};

TEST_F(WidgetTest, AnImageDrawsTheRightShareOfItsBoxAndOfItsSprite) {
  // The sprite is 100 by 100. "cover" fills 200 by 100 with a square picture, so half of it is cut
  // off. In the last case the box is 40 wide and the side borders want 80: they take up the whole
  // width, the middle 20 of the sprite's 100 is not drawn, and 0.8 remains.
  const struct {
    const char* attributes;
    float border;
    float area;
    float textureShare;
  } cases[] = {{R"(size="200 100" mode="keepAspect")", 0, 10000, 1},
               {R"(size="200 100" mode="cover")", 0, 20000, 0.5f},
               {R"(size="100" fillAmount="0.3" fillFrom="top")", 0, 3000, 0.3f},
               {R"(size="100" fillAmount="0.625" fillFrom="radial")", 0, 6250, 0.625f},
               {R"(size="300 200")", 40, 60000, 1},
               {R"(size="40 200")", 40, 8000, 0.8f}};
  for (const auto& [attributes, border, area, textureShare] : cases) {
    const auto sprite = std::make_shared<Sprite>();
    sprite->size = sprite->content.max = {100, 100};
    sprite->border = {border, border, border, border};
    Image& image = *Build(Format("<image {0}/>", attributes))->Get<Image>();
    image.SetSprite(sprite);
    AreaPainter painter;
    image.Draw(painter);
    EXPECT_NEAR(painter.area, area, 5) << attributes;
    EXPECT_NEAR(painter.textureShare, textureShare, 0.001f) << attributes;
  }
}

TEST_F(WidgetTest, WhatAPictureKeepsClearIsCutToTheWindowOfItsList) {
  Build(R"(<node name="Window" size="400 300" clip="true">
             <image name="In" at="0 50" size="100"><KeptClear from="0.25 0.2" to="0.75 0.8"/></image>
             <image name="Across" at="0 150" size="100"><KeptClear/></image>
             <image name="Out" at="0 400" size="100"><KeptClear/></image>
           </node>)");
  // The window reaches 150 up from its middle. "In" keeps half of its width and 0.6 of its height,
  // 50 by 60. "Across" spans 100 to 200, so only its lower 50 remain. "Out" starts at 350 and has
  // nothing left, so it isn't counted in view.
  const auto part = [](std::string_view name) {
    const Rect world = Named<KeptClear>(name).WorldBounds();
    return Format("{0:D} {1:D}", Screen::WorldToCanvas(world.Size()).x,
                  Screen::WorldToCanvas(world.Size()).y);
  };
  EXPECT_EQ(part("In"), "50 60");
  EXPECT_EQ(part("Across"), "100 50");
  EXPECT_TRUE(Named<KeptClear>("Out").WorldBounds().IsEmpty());
  EXPECT_EQ(KeptClear::AllInView().size(), 2u);
}

TEST_F(WidgetTest, WordsAndPartsThatAnOpaquePictureDrawnAfterThemHidesWhollyAreNotSeen) {
  // A screen's backdrop over a map that stays open beneath it; what the backdrop draws on itself, what lies
  // above it by order, what reaches out past it, and what a faded backdrop lets show are seen.
  Build(R"(<node size="1000 1000">
             <text name="Under" size="200 50" text="Under"/>
             <image name="Face" at="0 150" size="100"><KeptClear/></image>
             <text name="Past" at="400 0" size="200 50" text="Past"/>
             <node order="5"><text name="Raised" at="0 -150" size="200 50" text="Raised"/></node>
             <image name="Backdrop" size="800"><Opaque/><text name="On" at="0 -300" size="200 50" text="On"/></image>
             <image name="Faded" at="0 -450" size="100" opacity="0.5"><Opaque/></image>
             <text name="Dim" at="0 -450" size="60 40" text="Dim" order="-1"/>
           </node>)");
  // The backdrop reaches 400 each way. "Past" spans 300 to 500 and sticks out, while "Under" and
  // "Face" lie wholly within. "Dim" is below the backdrop's edge, so only the faded picture covers
  // it.
  std::set<std::string> seen;
  for (const auto& [node, part] : KeptClear::WordsAndParts()) seen.insert(node->name);
  EXPECT_EQ(seen, (std::set<std::string>{"Past", "Raised", "On", "Dim"}));
}

}  // namespace
}  // namespace velmora
