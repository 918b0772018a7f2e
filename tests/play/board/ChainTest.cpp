/*
 * Checks how a dragged chain grows, shrinks, changes colour and ends, on a board laid out by hand.
 * Most tests begin a match, lay gems on the blue board, drag, and compare the gems on offer, the
 * linked gems and the score. Some interrupt the drag with a lock, a tooltip or the end of the
 * match. Columns are staggered: a gem in an even column touches its own row and the next one in
 * the columns beside it.
 */
#include "map/tutorial/TutorialManager.h"
#include "match3/board/LinkElement.h"
#include "play/board/BoardFixture.h"

namespace velmora {
namespace {

using enum GemType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using ChainTest = BoardFixture;

// Searches the whole scene, so links left behind outside the board are found too.
auto Links() { return Scene::Current().Root().GetAllBelow<LinkElement>(); }

// The offer holds the reds that can be reached through other reds: 3:4 by way of 2:3, but not 6:6,
// which stands alone.
TEST_F(ChainTest, FollowsItsColourStepsBackAndCostsNothingWhenShort) {
  Begin();
  Lay(Red, {{2, 2}, {2, 3}, {3, 3}, {3, 4}, {6, 6}});
  Drag({{2, 2}, {1, 2}});
  EXPECT_THAT(board->LinkedGems(), SizeIs(1));
  EXPECT_EQ(Offered(), (Keys{{2, 3}, {3, 3}, {3, 4}}));

  for (const CellKey key : Keys{{2, 3}, {3, 3}, {2, 2}}) MoveTo(key);
  EXPECT_THAT(board->LinkedGems(), SizeIs(3)) << "An earlier gem of the chain is ignored";
  // Going back to the gem before the last drops the last one, unlike 2:2 above, which lies further
  // back.
  MoveTo({2, 3});
  EXPECT_THAT(board->LinkedGems(), SizeIs(2));
  EXPECT_EQ(Offered(), (Keys{{3, 3}, {3, 4}}));

  driver.Release();
  driver.Wait(0.4f);
  // Two linked gems are too few for a move: no turn is spent and all five reds stay.
  EXPECT_EQ(Match().TurnsLeft(), 10);
  EXPECT_THAT(WhereIs(Red), SizeIs(5));
  EXPECT_THAT(Where([](const FieldCell& cell) { return cell.CurrentGem()->CurrentState != GemState::None; }),
              IsEmpty());
  EXPECT_THAT(Links(), IsEmpty());
}

TEST_F(ChainTest, ChangesColourAtTheRainbowGem) {
  PowerUp& rainbow = AddPowerUp(PowerUpType::RainbowGem, 2);
  Begin();
  ASSERT_THAT(WhereIs(PowerUpRainbowGem), SizeIs(1));
  // The board has put its own rainbow gem somewhere; it is painted over so that the one at 0:2 is
  // the only one.
  Lay(Blue, WhereIs(PowerUpRainbowGem));
  Lay(Red, {{0, 0}, {0, 1}, {1, 3}});
  Lay(PowerUpRainbowGem, {{0, 2}});
  Lay(Green, {{0, 3}, {0, 4}});

  Drag({{0, 0}, {0, 1}});
  // The red at 1:3 touches only the rainbow gem, so it isn't offered until the chain gets there.
  EXPECT_EQ(Offered(), (Keys{{0, 2}}));
  MoveTo({0, 2});
  // After the rainbow gem any colour may follow, so just its neighbours are offered and not the
  // green at 0:4 behind them.
  EXPECT_EQ(Offered(), (Keys{{0, 3}, {1, 2}, {1, 3}}));
  MoveTo({0, 3});
  EXPECT_EQ(Offered(), (Keys{{0, 4}}));
  MoveTo({0, 2});
  EXPECT_EQ(Offered(), (Keys{{0, 3}, {1, 2}, {1, 3}}));
  MoveTo({0, 1});
  EXPECT_EQ(Offered(), (Keys{{0, 2}}));
  // The finger jumps from 0:1 to 0:4, and the gems that it passes at 0:2 and 0:3 are linked as
  // well.
  MoveTo({0, 4});
  driver.Release();
  bot.WaitForTurn();
  EXPECT_THAT(values, ElementsAre(10, 10, 50, 10, 10));

  // The cooldown of 2 stands at 1 after the rainbow gem's own move. The next move brings no new
  // gem, the one after it does.
  EXPECT_EQ(rainbow.CurrentCooldown, 1);
  Play({{6, 0}, {6, 1}, {6, 2}});
  EXPECT_THAT(WhereIs(PowerUpRainbowGem), IsEmpty());
  Play({{6, 0}, {6, 1}, {6, 2}});
  EXPECT_EQ(WhereIs(PowerUpRainbowGem), (Keys{{6, 0}}));
}

TEST_F(ChainTest, PreviewsAndLeavesTheSuperGemOfItsLength) {
  Begin();
  const std::tuple<int, const char*, GemType> cases[] = {{5, "Orange", None},
                                                         {6, "Bomb_line_orange", RemoveColumn},
                                                         {8, "Bomb_line_orange", RemoveColumn},
                                                         {9, "Bomb_cross_orange", RemoveCross},
                                                         {11, "Bomb_cross_orange", RemoveCross},
                                                         {12, "Bomb_circle_orange", RemoveBlock}};
  for (const auto& [length, skin, type] : cases) {
    SCOPED_TRACE(length);
    // One gem more than the case needs, so that stepping back also tests that the preview follows
    // a shrinking chain: 13 are dragged for 12.
    const Keys chain = Snake(length + 1);
    Lay(Purple, chain);
    Drag(chain);
    MoveTo(chain[length - 1]);
    EXPECT_EQ(GemAt(chain[length - 1]).ShownSkin(), skin);
    EXPECT_EQ(GemAt(chain[length - 2]).ShownSkin(), "Orange");
    EXPECT_EQ(GemAt(chain[length]).ShownSkin(), "Orange");
    driver.Release();
    bot.WaitForTurn();

    const Keys bombs = Where([](const FieldCell& cell) { return IsSuperGem(cell.CurrentGem()->Type()); });
    ASSERT_THAT(bombs, SizeIs(type == None ? 0 : 1));
    if (type == None) continue;
    // Only the column is sure, since the bomb may fall when the gems below it are gone.
    EXPECT_EQ(bombs[0].column, chain[length - 1].column);
    EXPECT_EQ(GemAt(bombs[0]).Type(), type);
    EXPECT_EQ(GemAt(bombs[0]).ShownSkin(), skin);
    // Painted over, so that the next case starts without a bomb on the board.
    Lay(Blue, bombs);
  }
  // Of the six moves, those of 5, 6, 8 and 9 gems are not reported.
  EXPECT_THAT(bigMoves, ElementsAre(11, 12));
}

TEST_F(ChainTest, HeartsAndTheFirstDateLeaveNoSuperGem) {
  Begin();
  Lay(Heart, Snake(7));
  Play(Snake(7));
  EXPECT_EQ(Match().Score(), 0);
  EXPECT_EQ(Match().PassionLevelProgress(), 7);
  EXPECT_EQ(Match().PassionLevel().Level, 1);

  // On the first date a chain of six, which would otherwise leave a bomb, previews and leaves
  // nothing.
  StaticData::Data().Profile.CurrentDateCount = 0;
  Drag(Snake(6));
  EXPECT_EQ(GemAt(Snake(6).back()).ShownSkin(), "Blue");
  driver.Release();
  bot.WaitForTurn();
  // That is all seven columns of nine, so neither a bomb nor a heart is left.
  EXPECT_THAT(WhereIs(Blue), SizeIs(63));
  EXPECT_EQ(Match().Score(), 6 * 17);
}

// Dragging from a pick-up links nothing; letting go explains it, and the board stays locked until
// the explanation is closed.
TEST_F(ChainTest, APickUpExplainsItselfAndLocksTheBoardMeanwhile) {
  Begin();
  Lay(PowerUp500Points, {{3, 3}});
  Drag({{3, 3}, {3, 4}});
  EXPECT_THAT(board->LinkedGems(), IsEmpty());
  driver.Release();
  driver.WaitForText("Scores 500");
  EXPECT_FALSE(Match().Interactable());
  driver.Wait(0.5f);
  CheckScreen("board_pick_up");
  driver.TapAt({540, 1800});
  EXPECT_TRUE(Match().Interactable());

  // The back key closes the bubble as a tap does, and frees the board as well.
  Drag({{3, 3}, {3, 4}});
  driver.Release();
  driver.WaitForText("Scores 500");
  driver.Back();
  driver.WaitUntilGone("Tooltip");
  EXPECT_TRUE(Match().Interactable());
}

TEST_F(ChainTest, TheTutorialOpensOneGroupForOneMove) {
  MainData().SelectedGirl()->UnfavoriteGem = Blue;
  Begin();
  const Keys group{{4, 3}, {4, 4}, {4, 5}, {4, 6}};
  Lay(Red, group);
  // Added after `Begin`, so the first board has no reds but the group, while gems that fall in
  // later may be red.
  AddToGemSet(Red, 1);
  Tutorials().OnTutorialStageStarted.Raise({.Id = TutorialStageType::Intro3});
  Tutorials().OnTutorialEnded.Raise({.Type = TutorialType::Match3StartMatch});
  EXPECT_EQ(Where([](const FieldCell& cell) { return cell.CurrentGem()->IsHighlighted(); }), group);
  // These cells lie outside the highlighted group, so the drag must not start a chain.
  Drag(Snake(3));
  EXPECT_THAT(board->LinkedGems(), IsEmpty());
  driver.Release();

  Drag({group[1], group[2], group[3]});
  driver.Wait(0.3f);
  driver.Screenshot("board_tutorial");
  driver.Release();
  // A tap on the group's fourth gem while the move plays out must not count as a second move.
  driver.TapAt(Driver::CenterOf(GemAt(group[0]).GetNode()));
  bot.WaitForTurn();
  EXPECT_EQ(Match().TurnsLeft(), 9);
  EXPECT_EQ(Match().Score(), 30);
  // Once the move is over, each gem must be back at sorting order 6 and no longer held in the
  // highlight.
  const auto isStillRaised = [](const FieldCell& cell) {
    return cell.CurrentGem()->StaysHighlighted() || cell.CurrentGem()->GetNode().sortingOrder != 6;
  };
  EXPECT_THAT(Where(isStillRaised), IsEmpty());
}

TEST_F(ChainTest, AReleaseThatALockSwallowedDoesNotSpoilTheNextDrag) {
  Begin();
  Drag(Snake(5));
  // The lock comes while the finger is down, so the board never hears of the release.
  Match().SetInteractable(false);
  driver.Release();
  Match().SetInteractable(true);

  const Keys next{{4, 4}, {4, 5}, {4, 6}};
  Play(next);
  // None of the five cells of the lost drag may be among those that scored.
  EXPECT_EQ(scoredCells, next);
}

TEST_F(ChainTest, NothingOfADragOutlivesItsMatch) {
  Begin();
  Drag(Snake(4));
  // Ends the match in mid-drag; the release that follows finds no cells.
  board->EndGame(false);
  driver.Release();
  driver.Wait(0.4f);
  EXPECT_THAT(Links(), IsEmpty());
  EXPECT_THROW(board->GetCell(0, 0), std::logic_error);

  // The same board must take a new match, with nothing of the old chain in it.
  Begin();
  Play(Snake(3));
  EXPECT_EQ(Match().Score(), 30);
}

}  // namespace
}  // namespace velmora
