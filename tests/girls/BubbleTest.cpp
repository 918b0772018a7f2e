/*
 * Checks the timing of a girl's speech bubble, which counts UTF-16 units while the text shows
 * whole characters. Say starts a line in a bubble that later calls reuse, and the driver then
 * moves time on until the bubble's state changes.
 */
#include "engine/base/Time.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "girls/GirlsComponents.h"
#include "girls/bubble/UIGirlImageBubble.h"
#include "support/SheetTest.h"

namespace velmora {
namespace {

constexpr char FLOWERS[] = "🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸";

class BubbleTest : public SheetTest {
 protected:
  BubbleTest() {
    RegisterGirlsComponents();
    Mount("main");
    // Lines that the text table lacks show their keys.
    AllowError("Can't find localization");
  }

  UIGirlImageBubble& Say(const std::string& line) {
    if (!bubble) bubble = Instantiate<UIGirlImageBubble>("Prefabs/Match/GirlBubble", Canvas());
    bubble->StartPrinting({.isLeft = true}, {.LocalizationKey = line});
    return *bubble;
  }

  Ref<UIGirlImageBubble> bubble;
};

TEST_F(BubbleTest, TypingAndHoldingCountUtf16Units) {
  const struct {
    std::string line;
    int units;
  } cases[] = {{"Ёжик", 4}, {FLOWERS, 20}, {"a🌸b", 4}};
  for (const auto& [line, units] : cases) {
    const double start = Time().realNow;
    const UIGirlImageBubble& shown = Say(line);
    driver.WaitUntil([&] { return shown.State == PrintingState::FullText; });
    // Four units take 0.2 + 0.14 = 0.34 seconds to type, and the ten flowers, with two units each,
    // take 0.9.
    EXPECT_NEAR(Time().realNow - start, 0.2 + 0.035 * units, 0.04) << line;
    driver.WaitUntil([&] { return shown.isReady(); }, "the end of the line", 10);
    EXPECT_NEAR(Time().realNow - start, 2.7 + 0.09 * units, 0.06) << line;
  }
}

TEST_F(BubbleTest, ACharacterBeyondTheBasicPlaneShowsOnceBothItsUnitsAreTyped) {
  const Text& text = *Say(FLOWERS).GetNode().GetBelow<Text>();
  // Seven units are three whole flowers and half of the fourth, so about three show.
  driver.Wait(0.2f + 0.035f * 7);
  EXPECT_NEAR(text.visibleCharacters, 3, 1);
  driver.WaitUntil([&] { return bubble->State == PrintingState::FullText; });
  EXPECT_EQ(text.visibleCharacters, 10);
}

}  // namespace
}  // namespace velmora
