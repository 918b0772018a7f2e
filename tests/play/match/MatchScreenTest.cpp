/*
 * Checks what the match screen shows while a date or dungeon level runs: values flying to their
 * counters, messages, passion, her speech bubble and the berry counter. Instead of playing chains,
 * most tests call the flow directly, as the board would, and then give the signal that lets the
 * values fly. What they compare are the texts on the screen and the visual counters of
 * CurrentMatch, which follow only when a value arrives. Timing matters throughout, so the waits
 * are part of what is tested.
 */
#include "MatchTest.h"
#include "engine/base/Time.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Text.h"
#include "girls/bubble/UIGirlImageBubble.h"
#include "match3/screen/FlyOuts.h"
#include "match3/screen/UIBerryCountElement.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

class MatchScreenTest : public MatchTest {
 protected:
  static std::shared_ptr<Gem> GemOf(GemType type) {
    return FindBy(StaticData::Data().Gems, &Gem::Type, type);
  }

  /// Does what the board does for destroyed gems.
  static void Burst(GemType type, int value, int count = 1) {
    for (int index = 0; index < count; ++index) Flow().ShowDestroyedValueText(value, GemOf(type), {});
  }
  // Gives the signal that sends the waiting values off and returns once the last of them has gone.
  // The counter is set back by hand, so that the next Burst starts from zero again.
  void LetFly() {
    CurrentMatch().InvokeLinkGemStartDestroy();
    driver.WaitUntilGone("GemRewardText");
    CurrentMatch().GemDestroyCounter = 0;
  }
};

TEST_F(MatchScreenTest, FlyOutsWaitForTheSignalAndArriveInTurnOnce) {
  BeginInEvents();
  StartDate(POPPY);
  const Match3Data& match = CurrentMatch();
  const int moves = match.VisualTurnsLeft;
  // Nine gems of 10 points make the 90 expected at the end. Until the signal comes they only hang
  // in the air, so a whole second later the score is still 0.
  Burst(GemType::Red, 10, 9);
  Burst(GemType::RemoveTurn, -1);
  Flow().BerryDropped(GemOf(GemType::Red), {});
  driver.Wait(1);
  EXPECT_TRUE(driver.ShowsText("-1"));
  EXPECT_EQ(match.VisualScore, 0);

  match.InvokeLinkGemStartDestroy();
  driver.Wait(0.45f);
  EXPECT_EQ(match.VisualScore, 0);
  driver.Wait(0.18f);
  // After 0.63 seconds three of the nine values have arrived, 3 * 10 = 30, which shows that they
  // land one after another and not all together.
  EXPECT_EQ(match.VisualScore, 30);
  // The berry has not left yet, so this sends it off a second time.
  match.InvokeLinkGemStartDestroy();
  driver.Wait(0.5f);
  EXPECT_EQ(driver.TextOf("BerryText"), "0");
  driver.Wait(2);
  EXPECT_EQ(driver.TextOf("TurnsLeftText"), ToText(moves - 1));
  EXPECT_EQ(driver.TextOf("BerryText"), "1");
  EXPECT_EQ(driver.TextOf("ScoreText"), Format("90/{0}", match.GoalScore()));
}

TEST_F(MatchScreenTest, AFlyOutGoesRoundWhatAPictureKeepsClearOnItsWay) {
  Begin();
  StartDate(POPPY);
  Burst(GemType::Red, 10);
  driver.Wait(1);
  const auto flyOuts = Scene::Current().Root().GetAllBelow<RewardFlyOut>();
  ASSERT_EQ(flyOuts.size(), 1u);
  const std::optional<Vec2> usual = flyOuts.front()->MiddleOfFlight();
  ASSERT_TRUE(usual);
  // A portrait across its usual way, where no words are.
  Service<TemplateLibrary>().Define("Portrait", R"(<image color="white" size="160"><KeptClear/></image>)");
  const Ref<Node> portrait = Instantiate("Portrait", *driver.Find("Stage"));
  portrait->SetWorldPosition(*usual);
  driver.Step();
  // One step with the portrait in place is enough to move the middle of the flight away from where
  // it was measured before.
  EXPECT_NE(flyOuts.front()->MiddleOfFlight(), usual);
  LetFly();
  EXPECT_THAT(crossingWatch.Crossings(), testing::IsEmpty());
}

// The player is about to play the gems, so a message stands clear of the board where the screen has room:
// above it on the shortest shape and on the tallest.
TEST_F(MatchScreenTest, AMessageLeavesTheBoardToThePlayer) {
  Begin();
  StartDate(POPPY);
  for (const float height : {Screen::MIN_HEIGHT, Screen::MAX_HEIGHT}) {
    SCOPED_TRACE(height);
    Screen::SetHeight(height);
    driver.Step();
    const std::string message = Locale::Get("tired_tooltip");
    Tooltips().ShowFloatingTooltip(message);
    WaitForToastSeen(message);
    // The board's area is the union of the rectangles of all its cells, started from the first
    // cell so that no empty rectangle at the origin is drawn into it.
    Rect board = Driver::OnScreen(Flow().Board().Cells().front()->GetNode());
    for (const Ref<FieldCell>& cell : Flow().Board().Cells())
      board = board.Union(Driver::OnScreen(cell->GetNode()));
    const Node& toast = Tooltips().GetNode().GetBelow<UIFloatingTooltip>()->GetNode().Child(0);
    EXPECT_TRUE(Driver::OnScreen(toast).Intersect(board).IsEmpty());
    driver.Screenshot(Format("match_message_{0}", height));
    // The message has to be gone before the height changes, or the next round could find this
    // toast instead of its own.
    driver.WaitUntil([] { return !Tooltips().GetNode().GetBelow<UIFloatingTooltip>(); }, "the message's end");
  }
}

TEST_F(MatchScreenTest, HeartsRaiseThePassionUpToItsLimit) {
  Begin();
  // Without upgrades of this skill, the percentages below come from the passion levels alone.
  StaticData::Data().GetUserSkill(UserSkillType::Passion)->Upgrades.clear();
  StartDate(POPPY);
  Burst(GemType::Heart, 1, 7);
  LetFly();
  EXPECT_EQ(driver.TextOf("PassionLevelProgressText"), "7/14");
  EXPECT_EQ(driver.TextOf("PassionLevelText"), "+75%");

  Burst(GemType::Heart, 1, 20);
  LetFly();
  EXPECT_EQ(driver.TextOf("PassionLevelProgressText"), "Max");
  EXPECT_EQ(driver.TextOf("PassionLevelText"), "+225%");
  // 7 + 20 hearts would make 27, but the progress stops at 24, where the text changes to "Max".
  EXPECT_EQ(CurrentMatch().VisualPassionLevelProgress, 24);
}

TEST_F(MatchScreenTest, NothingOfOneMatchReachesTheNext) {
  BeginInEvents();
  StartDate(POPPY);
  Burst(GemType::Red, 10, 30);
  // The match is left while its 30 values are on their way and her line has been started. None of
  // those 300 points may show up in the dungeon level, whose "1/10" comes from the single berry
  // dropped there.
  Flow().TurnEnded(11);
  CurrentMatch().InvokeLinkGemStartDestroy();
  Flow().ExitGame(LeaveReason::FromButton);
  Flow().StartDungeonEventGame(DungeonLevel(1));
  WaitForBoard();
  Flow().BerryDropped(GemOf(GemType::Red), {});
  CurrentMatch().InvokeLinkGemStartDestroy();
  driver.Wait(3);
  EXPECT_EQ(driver.TextOf("ScoreText"), "1/10");
  EXPECT_TRUE(driver.IsShown("FeatherIcon"));
  for (const char* part : {"MojoPannel", "Passion", "GirlBubble"}) EXPECT_FALSE(driver.IsShown(part)) << part;
}

TEST_F(MatchScreenTest, SheSaysHerLinesInTurnAndFinishesEach) {
  Begin();
  StartDate(POPPY);
  std::vector<std::string> keys;
  for (const auto& line : MainData().SelectedGirl()->Replics) {
    if (line->Type == ReplicType::SuperGemReplics) keys.push_back(line->LocalizationKey);
  }
  // Her lines come in the order of their keys and then start over: keys a, b and c are expected as
  // a, b, c, a.
  std::ranges::sort(keys);
  keys.push_back(keys.front());

  for (const std::string& key : keys) {
    const double start = Time().realNow;
    Flow().TurnEnded(11);
    const UIGirlImageBubble& bubble = driver.WaitFor<UIGirlImageBubble>();
    driver.Wait(0.39f);
    // A turn that ends while she is still speaking neither replaces the line nor uses up the next
    // one; the following round would otherwise find a key skipped.
    Flow().TurnEnded(11);
    EXPECT_EQ(driver.TextOf("GirlBubble"), Locale::Get(key));
    EXPECT_NEAR(bubble.GetNode().GetBelow<Text>()->visibleCharacters, 5, 1);
    driver.WaitUntil([&] { return bubble.isReady(); });
    // A line lasts 2.7 seconds plus 0.09 for each character, so one of 20 characters takes 2.7 +
    // 1.8 = 4.5 seconds. Counting bytes would give too long a time for text outside ASCII.
    EXPECT_NEAR(Time().realNow - start, 2.7 + 0.09 * utf8::Length(Locale::Get(key)), 0.1);
    EXPECT_FALSE(driver.IsShown("GirlBubble"));
  }
}

TEST_F(MatchScreenTest, TheBerryCounterRoundsDown) {
  Begin();
  const auto counter = Instantiate<UIBerryCountElement>(UIBerryCountElement::TEMPLATE, Canvas());
  // The negative count tells rounding down from cutting off the fraction, which would make 0 of
  // -0.5.
  for (const auto& [count, shown] : {std::pair{7.9f, "7"}, {-0.5f, "-1"}}) {
    counter->SetCount(count);
    EXPECT_EQ(driver.TextOf("BerryCount"), shown);
  }
}

}  // namespace
}  // namespace velmora
