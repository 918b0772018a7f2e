/*
 * Tries the small widgets and the tooltips on real templates, with neither server nor game screens
 * behind them. `WidgetTest` lays out one screen of widgets that tests reach by node name, while
 * the tests of bubbles and toasts mostly place their own nodes on the canvas. Tests of placement
 * first let a message rise undisturbed, note where it stands, wait until it has gone, then put
 * something in that very place and compare. `AmountRoomTest` goes further and fills the screen
 * with words, so that the room left for an amount is known.
 */
#include "core/data/StaticData.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Text.h"
#include "ui/InterfaceTest.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/SmallButtons.h"
#include "ui/widgets/UILanguageComboBox.h"
#include "ui/widgets/UIMenuButton.h"
#include "ui/widgets/UIMultyStateButton.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class WidgetTest : public InterfaceTest {
 protected:
  /// One of each on a tab screen.
  void ShowAll() {
    // The names given here are the paths by which the tests find the widgets. Those without one
    // are there for the picture.
    Service<TemplateLibrary>().Define("Widgets", R"(<node extends="Prefabs/UI/TabScreen" titleKey="warning">
      <column into="Panel" spacing="50">
        <row spacing="12">
          <use name="Photos" template="Prefabs/UI/TabButton" type="Photos" key="yes"/>
          <use name="Girls" template="Prefabs/UI/TabButton" type="Girls" key="no"/>
        </row>
        <row spacing="30">
          <use template="Prefabs/UI/TextButton" key="ok"/>
          <use template="Prefabs/UI/TextButton" key="buy" interactable="false"/>
        </row>
        <row spacing="30">
          <use name="Crystals" template="Prefabs/UI/PriceButton"/>
          <use name="Cash" template="Prefabs/UI/PriceButton"/>
        </row>
        <row spacing="30">
          <use template="Prefabs/UI/RoundButton"/>
          <use name="Toggle" template="Prefabs/UI/ToggleButton"/>
          <use name="Language" template="Prefabs/UI/LanguageComboBox"/>
          <use name="Info" template="Prefabs/UI/InfoButton" tooltip="clear_progress"/>
        </row>
        <use name="Bar" template="Prefabs/UI/ProgressBar"/>
      </column>
    </node>)");
    Instantiate("Widgets", Canvas());
  }
  template <class T>
  T& Widget(std::string_view path) {
    // The node at `path` must hold a `T` itself, as one on a child is not looked for.
    return *driver.WaitFor(path).Get<T>();
  }

  std::vector<std::string> VisibleToasts() {
    std::vector<std::string> names;
    for (const auto& toast : Canvas().GetAllBelow<IToolTip>()) {
      // Toasts that exist but are still or again transparent do not count as visible.
      if (toast->GetNode().opacity > 0) names.push_back(toast->GetNode().name);
    }
    return names;
  }
};

TEST_F(WidgetTest, APriceIsHalvedOnlyByItsOwnCurrencysPromotion) {
  ShowAll();
  // `promo` shares the entry that was just added to the static data, so setting its fields changes
  // what the buttons see.
  const auto promo = StaticData::Data().Promo.emplace_back(std::make_shared<PromoInfo>());
  promo->Type = PromoType::HardHalfSpending;
  promo->IsActive = true;
  int clicks = 0;
  // Set up twice on purpose: a second `Init` must replace the callback, or the single tap below
  // would count two clicks.
  for (int time = 0; time < 2; ++time) {
    Widget<UIMultyStateButton>("Crystals").Init({.Value = 25, .Callback = {this, [&] { ++clicks; }}});
  }
  Widget<UIMultyStateButton>("Cash").Init({.Value = 25, .Currency = CurrencyType::Soft});
  // Half of 25 is rounded down to 12, and the full price stays beside it. The soft currency keeps
  // its 25, since the promotion concerns the other one.
  EXPECT_EQ(driver.TextOf("Crystals/Price"), "12");
  EXPECT_EQ(driver.TextOf("Crystals/OldPrice"), "25");
  EXPECT_EQ(driver.TextOf("Cash/Price"), "25");
  driver.Tap("Crystals/Half");
  EXPECT_EQ(clicks, 1);

  Widget<UIMenuButton>("Photos").SetStateByType(MenuButtonType::Photos);
  Widget<UIProgressBar>("Bar").SetProgress(0.6f);
  Widget<UIProgressBar>("Bar").SetText("3 / 5");
  Tooltips().ShowFloatingTooltip(Locale::Get("server_works_in_progress"));
  driver.Wait(0.8f);
  CheckScreen("widgets");
}

TEST_F(WidgetTest, ThePickerChangesTheLanguageAndStaysOpenOnTheCurrentOne) {
  ShowAll();
  Widget<UILanguageComboBox>("Language").Init();
  driver.Tap("Language/MainRect");
  // Choosing the language already in use leaves the list open, which is why the next tap can still
  // find "Russian". That one changes the texts and closes the list.
  driver.Tap("English");
  driver.Tap("Russian");
  EXPECT_TRUE(driver.ShowsText("ВНИМАНИЕ"));
  EXPECT_FALSE(driver.IsShown("FullRect"));
}

TEST_F(WidgetTest, ABubbleKeepsItselfOnScreenUntilItIsTappedAway) {
  ShowAll();
  driver.Tap("Info");
  driver.Wait(0.5f);
  // The right edge is compared in screen units, with one unit allowed for rounding.
  EXPECT_LE(Screen::WorldToScreen(driver.WaitFor("Tooltip/BackgroundImage").WorldRect().max).x,
            Screen::WIDTH + 1);
  CheckScreen("widgets_bubble");
  driver.TapAt({100, 100});
  EXPECT_FALSE(driver.IsShown("Tooltip"));
}

TEST_F(WidgetTest, ABubbleStandsAboveThePointUnlessItsOuterEdgeWouldLeaveTheScreen) {
  // It leaves what was tapped in sight, and moves only as far as the screen's edge asks.
  constexpr float ABOVE = 60;
  const Vec2 screen = Screen::Size();
  const struct {
    Vec2 point;
    // An edge that is set is one the bubble is pushed against. With neither side set it is centred
    // on the point, and without `top` it stands above the point.
    std::optional<float> left, right, top;
  } cases[] = {{screen / 2},
               {{screen.x - 40, screen.y / 2}, {}, screen.x},
               {{40, 40}, 0.f},
               {{screen.x - 40, screen.y - 40}, {}, screen.x, screen.y}};
  Node& spot = Canvas().AddChild("Spot");
  for (const auto& [point, left, right, top] : cases) {
    spot.SetWorldPosition(Screen::ScreenToWorld(point));
    Tooltips().ShowTooltip("A bubble of a few words", spot);
    driver.Wait(0.5f);
    const Rect bubble = driver.Find("Tooltip/BackgroundImage")->WorldRect();
    const Vec2 low = Screen::WorldToScreen(bubble.min), high = Screen::WorldToScreen(bubble.max);
    // Picks the edge that the case names, or the middle, and compares it with the matching
    // expectation: for a point 40 from the right, the right edge must lie at `screen.x`.
    EXPECT_NEAR(left    ? low.x
                : right ? high.x
                        : (low.x + high.x) / 2,
                left.value_or(right.value_or(point.x)), 1)
        << point.x;
    if (top) {
      EXPECT_NEAR(high.y, *top, 1) << point.y;
    } else {
      EXPECT_NEAR(low.y, point.y + ABOVE, 1) << point.y;
    }
    // Closes the bubble, so that the next round finds its own and not this one.
    driver.Back();
    driver.Step();
  }
}

TEST_F(WidgetTest, ABubbleIsAsTallAsItsTwoTextsAndItsOffset) {
  Node& spot = Canvas().AddChild("Spot");
  const auto open = [&](const std::string& link) {
    Tooltips().ShowTooltip("A bubble of a few words", spot, link);
    driver.Wait(0.5f);
    const Vec2 size = driver.Find("Tooltip/BackgroundImage")->Size();
    const float linkHeight = link.empty() ? 0 : driver.Find("Tooltip/LinkText")->Size().y;
    driver.Back();
    driver.Step();
    // Takes the link's height off the bubble's. What remains is the first text and the fixed
    // spacing, which must be the same with a link and without.
    return size.y - linkHeight;
  };
  EXPECT_NEAR(open("https://example.org/help"), open(""), 0.5f);
}

TEST_F(WidgetTest, ALongToastIsBrokenAmongItsWordsOnlyWhenItTakesMoreThanFourFifthsOfTheScreen) {
  const struct {
    const char* text;
    int lines;
    const char* broken;
  } cases[] = {{"a b c d e f g h i j", 3, "a b c \n d e \n f g h i j"},
               {"a b c d", 2, "a b \n c d"},
               {"a b", 3, "a b"}};
  // Breaks come between words and keep a space on either side. Two words cannot fill three lines,
  // so "a b" comes back whole.
  for (const auto& [text, lines, broken] : cases) EXPECT_EQ(BreakIntoLines(text, lines), broken) << text;

  // The toast's own text measures the lines. A toast is too wide when its text and 20 units of room round it
  // take more than four fifths of the screen, whatever the padding of the bubble that is drawn.
  const Ref<Node> measure = Instantiate("Prefabs/UI/Tooltips/FloatingTooltip", Canvas());
  Text& probe = *measure->GetBelow<Text>();
  const float widest = 0.8f * Screen::WIDTH;
  const auto widthOf = [&](const std::string& text) {
    probe.SetText(text);
    return probe.PreferredSize().x + 20;
  };
  // Grows until one more " x" would pass the limit, which gives the longest text of this kind that
  // must stay in one piece.
  std::string nearlyFull = "x";
  while (widthOf(nearlyFull + " x") <= widest) nearlyFull += " x";
  const std::string sentence =
      "Lanterns shimmered above crowded harbour streets while musicians played unfamiliar melodies";
  // The expected text below rests on three lines. Should a change of font alter that, the test
  // stops here instead of failing on the wording.
  ASSERT_EQ(std::ceil(widthOf(sentence) / widest), 3);
  // Removed before the real toast is shown, so that the measuring copy is not on the canvas beside
  // it.
  measure->Destroy();

  Tooltips().ShowFloatingTooltip(nearlyFull);
  driver.Wait(0.8f);
  EXPECT_EQ(driver.TextOf(nearlyFull), nearlyFull);
  driver.WaitUntilGone(nearlyFull);
  Tooltips().ShowFloatingTooltip(sentence);
  driver.Wait(0.8f);
  // The toast is found by the unbroken sentence, which remains its node's name, while the text it
  // shows carries the breaks.
  EXPECT_EQ(
      driver.TextOf(sentence),
      "Lanterns shimmered above \n crowded harbour \n streets while musicians played unfamiliar melodies");
  CheckScreen("widgets_long_toast");
}

TEST_F(WidgetTest, ALineOfABrokenToastThatStillFitsTheScreenIsNotWrapped) {
  // "a W W" breaks into "a" and "W W", and the second line lies between four fifths of the screen and the
  // screen less the bubble's padding.
  const Ref<Node> measure = Instantiate("Prefabs/UI/Tooltips/FloatingTooltip", Canvas());
  Text& probe = *measure->GetBelow<Text>();
  const auto widthOf = [&](const std::string& text) {
    probe.SetText(text);
    return probe.PreferredSize().x;
  };
  // Measured with the leading space that the break leaves at the start of the second line. The
  // word grows until that line takes at least 0.84 of the width.
  std::string word = "m";
  while (widthOf(" " + word + " " + word) < 0.84f * Screen::WIDTH) word += "m";
  const std::string text = "a " + word + " " + word;
  // The last letter added may have carried the line too far, so the upper end of the range is
  // checked as well.
  ASSERT_LT(widthOf(" " + word + " " + word), 0.9f * Screen::WIDTH);
  ASSERT_EQ(BreakIntoLines(text, 2), "a \n " + word + " " + word);
  // The comma sets the text first and then measures it, giving the height of a single line.
  const float lineHeight = (probe.SetText("a"), probe.PreferredSize().y);
  measure->Destroy();

  Tooltips().ShowFloatingTooltip(text);
  driver.Wait(0.8f);
  // Half a line either way separates two lines from one or three: with lines of 40, heights from
  // 60 to 100 pass and 120 does not.
  EXPECT_NEAR(driver.Find(text)->GetBelow<Text>()->GetNode().Size().y, 2 * lineHeight, 0.5f * lineHeight);
}

TEST_F(WidgetTest, ToastsComeNewestFirstAndOverlapByHalf) {
  // All three are asked for at once, and time sorts them out: "c" alone after 1 second, "b" beside
  // it after 2, "a" and "b" after 3.5, none after 6.5. The names come in the order in which the
  // canvas is searched, not that of showing.
  for (const char* text : {"a", "b", "c"}) Tooltips().ShowFloatingTooltip(text);
  driver.Wait(1);
  EXPECT_THAT(VisibleToasts(), ElementsAre("c"));
  driver.Wait(1);
  EXPECT_THAT(VisibleToasts(), ElementsAre("b", "c"));
  driver.Wait(1.5f);
  EXPECT_THAT(VisibleToasts(), ElementsAre("a", "b"));
  driver.Wait(3);
  EXPECT_THAT(VisibleToasts(), ElementsAre());
}

// A message does not hide a control, even one without words, such as a close cross where it would rise.
TEST_F(WidgetTest, AMessageKeepsClearOfAControlWithoutWords) {
  Tooltips().ShowFloatingTooltip("Nothing in the way");
  driver.Wait(0.8f);
  const Rect usual = Driver::OnScreen(driver.Find("Nothing in the way")->Child(0));
  // The first message must be gone before the second is placed, so that the cross is the one thing
  // that has changed.
  driver.WaitUntilGone("Nothing in the way");
  Service<TemplateLibrary>().Define("Cross", R"(<button name="Cross" sprite="button_close" size="110"/>)");
  const Ref<Node> cross = Instantiate("Cross", Canvas());
  // Centred exactly where an undisturbed message comes to rest, so that staying there would mean
  // an overlap.
  cross->SetWorldPosition(Screen::ScreenToWorld(usual.Center()));
  driver.Wait(0.5f);

  Tooltips().ShowFloatingTooltip("Over a cross");
  driver.Wait(0.8f);
  const Rect moved = Driver::OnScreen(driver.Find("Over a cross")->Child(0));
  EXPECT_TRUE(moved.Intersect(Driver::OnScreen(*cross)).IsEmpty());
  CheckScreen("widgets_toast_beside_a_cross");
}

TEST_F(WidgetTest, AToastKeepsClearOfTheWordsOfAListButNotOfThoseScrolledOutOfItsWindow) {
  const auto placeOf = [&](const std::string& text) {
    Tooltips().ShowFloatingTooltip(text);
    driver.Wait(0.8f);
    // Compares the middle of the drawn letters, which does not depend on how long each text is.
    const Vec2 middle = Driver::InkOnScreen(*driver.Find(text)->GetBelow<Text>()).Center();
    driver.WaitUntilGone(text);
    return middle;
  };
  const Vec2 usual = placeOf("Nothing in the way");
  Service<TemplateLibrary>().Define("List", R"(<node size="600 200" clip="true">
      <text name="Row" text="A row of the list" style="body"/>
    </node>)");
  // The list's window round the words where the toast would rise, or below them, which they have left.
  for (const float below : {0.f, 400.f}) {
    SCOPED_TRACE(below);
    const Ref<Node> list = Instantiate("List", Canvas());
    list->SetWorldPosition(Screen::ScreenToWorld(usual - Vec2{0, below}));
    // The row is put in the usual place in both rounds; only the window moves. It is 200 high, so
    // 400 lower it covers 300 to 500 below that place, and the row is clipped away.
    driver.Find("Row")->SetWorldPosition(Screen::ScreenToWorld(usual));
    const bool isSeen = below == 0;
    // The message must stay within one unit of its usual place exactly when the row cannot be
    // seen.
    EXPECT_EQ((placeOf("Over a list") - usual).Length() < 1, !isSeen);
    // Takes the list away before the next round, whose window would otherwise have this one's row
    // still showing.
    list->Destroy();
    driver.Step();
  }
}

// Where the message would rise over the edge between two cards, it moves onto one of them.
TEST_F(WidgetTest, AMessageInAClearSpotLiesOnOneCardRatherThanAcrossTwo) {
  Tooltips().ShowFloatingTooltip("On one card");
  driver.Wait(0.8f);
  const Rect usual = Driver::OnScreen(driver.Find("On one card")->Child(0));
  driver.WaitUntilGone("On one card");
  Service<TemplateLibrary>().Define("Card", R"(<image name="Card" sprite="panel_inset" size="500 1100"/>)");
  // Side by side, their edges meeting under the middle of the message, each taller than its rise.
  const float edge = usual.Center().x;
  for (const float side : {-1.f, 1.f}) {
    const Ref<Node> card = Instantiate("Card", Canvas());
    // A card is 500 wide, so centres 250 to either side make the two meet at `edge`. With a height
    // of 1100 and a centre 125 higher, they reach from 425 below the message's middle to 675 above
    // it.
    card->SetWorldPosition(Screen::ScreenToWorld({edge + side * 250, usual.Center().y + 125}));
  }
  driver.Step();

  Tooltips().ShowFloatingTooltip("On one card");
  driver.Wait(0.8f);
  const Rect placed = Driver::OnScreen(driver.Find("On one card")->Child(0));
  // The whole message must lie on one side of the seam, with two units allowed for rounding.
  EXPECT_TRUE(placed.max.x <= edge + 2 || placed.min.x >= edge - 2) << placed.min.x << " " << placed.max.x;
  CheckScreen("widgets_toast_on_one_card");
}

/// A screen full of words but for the given holes, one of which holds a control without words.
class AmountRoomTest : public WidgetTest {
 protected:
  /// Where an amount stands, shortly after it shows, on an empty screen.
  Rect UsualPlace() {
    Tooltips().ShowIncomeTooltip("+30", SpriteById("money"));
    driver.Wait(0.4f);
    const Rect place = AmountOnScreen();
    // Lets the amount fade out, so that the test's own is the one found afterwards.
    driver.Wait(3);
    return place;
  }

  Rect AmountOnScreen() const {
    const auto amounts = Canvas().GetAllBelow<UICashIncomeTooltip>();
    // An empty rectangle means that no amount exists or that the first one is transparent. Tests
    // check for that before they compare places.
    if (amounts.empty() || amounts.front()->GetNode().opacity <= 0) return {};
    return Driver::InkOnScreen(*amounts.front()->GetNode().GetBelow<Text>());
  }

  void FillWithWordsBut(const std::vector<Rect>& holes) {
    Service<TemplateLibrary>().Define("Word",
                                      R"(<text text="Words" style="body" fontSize="40" size="170 70"/>)");
    constexpr Vec2 CELL{180, 80};
    for (float x = CELL.x / 2; x < Screen::Size().x; x += CELL.x) {
      for (float y = CELL.y / 2; y < Screen::Size().y; y += CELL.y) {
        // Judged by the whole cell of 180 by 80, not by the word of 170 by 70 in it. A cell that a
        // hole merely touches stays empty, so the clear room is at least as large as the hole.
        const Rect cell = Rect::Around({x, y}, CELL);
        const auto isInHole = [&](const Rect& hole) { return !cell.Intersect(hole).IsEmpty(); };
        if (std::ranges::any_of(holes, isInHole)) continue;
        Instantiate("Word", Canvas())->SetWorldPosition(Screen::ScreenToWorld({x, y}));
      }
    }
  }

  Ref<Node> ControlIn(const Rect& hole) {
    // Over the whole hole and the gaps between the words round it, so that it leaves no room beside it.
    Service<TemplateLibrary>().Define("Tap", R"(<button name="Tap" sprite="button_green"/>)");
    const Ref<Node> control = Instantiate("Tap", Canvas());
    // Adds 60 on each side: over a hole of 540 by 480 the control measures 660 by 600.
    control->SetSize(hole.Size() + Vec2{120, 120});
    control->SetWorldPosition(Screen::ScreenToWorld(hole.Center()));
    return control;
  }

  static constexpr Vec2 HOLE{540, 480};
};

TEST_F(AmountRoomTest, AnAmountStandsOverAControlWhereThatIsTheOnlyRoomClearOfWords) {
  const Rect hole = Rect::Around(UsualPlace().Center(), HOLE);
  // Leaves one place without words, and the control then covers it, so that the amount has to
  // choose between words and control.
  FillWithWordsBut({hole});
  const Ref<Node> control = ControlIn(hole);
  driver.Step();

  Tooltips().ShowIncomeTooltip("+30", SpriteById("money"));
  driver.Wait(0.4f);
  const Rect amount = AmountOnScreen();
  ASSERT_FALSE(amount.IsEmpty()) << "The amount waits, or was dropped";
  EXPECT_FALSE(amount.Intersect(Driver::OnScreen(*control)).IsEmpty());
}

TEST_F(AmountRoomTest, AnAmountTakesTheRoomClearOfWordsAndControlsOverTheNearerControl) {
  const Rect usual = UsualPlace();
  const Rect nearer = Rect::Around(usual.Center(), HOLE);
  // The other hole at the far end of the screen.
  const float farY =
      usual.Center().y > Screen::Size().y / 2 ? HOLE.y / 2 + 40 : Screen::Size().y - HOLE.y / 2 - 40;
  const Rect farther = Rect::Around({usual.Center().x, farY}, HOLE);
  FillWithWordsBut({nearer, farther});
  const Ref<Node> control = ControlIn(nearer);
  driver.Step();

  Tooltips().ShowIncomeTooltip("+30", SpriteById("money"));
  driver.Wait(0.4f);
  const Rect amount = AmountOnScreen();
  // An empty rectangle overlaps nothing and would pass the next check by itself, so it is ruled
  // out first.
  ASSERT_FALSE(amount.IsEmpty()) << "The amount waits, or was dropped";
  EXPECT_TRUE(amount.Intersect(Driver::OnScreen(*control)).IsEmpty());
  // Keeping off the control is not enough: the amount must have gone to the free hole, although it
  // lies farther away.
  EXPECT_TRUE(farther.Contains(amount.Center()));
  driver.Screenshot("widgets_amount_off_a_control");
}

TEST_F(WidgetTest, OfSpendingOnlyCrystalsMakeAToast) {
  Tooltips().ShowIncomeTooltip("-5", SpriteById("money"));
  Tooltips().ShowIncomeTooltip("-5", nullptr);
  // Money spent, or an amount without a picture, makes no toast at all, not even a hidden one.
  EXPECT_EQ(Canvas().GetAllBelow<IToolTip>().size(), 0u);
  Tooltips().ShowIncomeTooltip("-5", SpriteById("crystalls"));
  Tooltips().ShowIncomeTooltip("+5", SpriteById("money"));
  // Crystals spent and money gained make one each, and both count here even if one is still
  // waiting to be seen.
  EXPECT_EQ(Canvas().GetAllBelow<IToolTip>().size(), 2u);
}

}  // namespace
}  // namespace velmora
