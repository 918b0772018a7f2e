/*
 * Plays whole moves on a board of 7 columns and 9 rows filled with blue gems, and compares what
 * the board reports with results worked out by hand. A test sets the goal, the gem set or the
 * power-ups, calls Begin, lays special gems by column and row, then plays a chain and reads the
 * records the fixture keeps, such as scoredCells, values and outcomes. What shapes the first
 * filling has to come before Begin, and Lay after it. The sums rest on 10 points for a plain gem
 * and 10 turns at the start.
 */
#include "engine/audio/Speakers.h"
#include "play/board/BoardFixture.h"

namespace velmora {
namespace {

using enum GemType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class MoveTest : public BoardFixture {
 protected:
  /// The cells that a bomb on 3:4 clears, in order, when a chain comes down to it.
  Keys BlastOf(GemType bomb) {
    // The bomb takes the colour of the gems around it, so that a blue chain can run into it.
    Lay(bomb, {{3, 4}}, GemColor::Blue);
    // The offset of 2 below holds only if the list starts empty, and an earlier call has left its
    // cells here.
    scoredCells.clear();
    Play({{3, 2}, {3, 3}, {3, 4}});
    // The first two entries are the chain's own cells 3:2 and 3:3. The bomb's cell 3:4 is in none
    // of the expected lists.
    return {scoredCells.begin() + 2, scoredCells.end()};
  }

  Keys Compliments() const {
    return Where([](const FieldCell& cell) { return cell.IsComplimentActive; });
  }
};

TEST_F(MoveTest, EachBombClearsItsCellsInOrder) {
  Begin();
  EXPECT_EQ(BlastOf(RemoveColumn), (Keys{{3, 0}, {3, 1}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}));
  // Each arm runs from the rim towards the bomb: 0:5, 1:5, 2:4 on one side, for example. The upper
  // arm stops at 3:1 because the chain has already taken 3:2 and 3:3.
  EXPECT_EQ(BlastOf(RemoveCross), (Keys{{0, 5},
                                        {1, 5},
                                        {2, 4},
                                        {0, 2},
                                        {1, 3},
                                        {2, 3},
                                        {6, 5},
                                        {5, 5},
                                        {4, 4},
                                        {6, 2},
                                        {5, 3},
                                        {4, 3},
                                        {3, 0},
                                        {3, 1},
                                        {3, 8},
                                        {3, 7},
                                        {3, 6},
                                        {3, 5}}));
  // The nearest ring comes first, then the one around it. They hold 6 + 12 = 18 cells, less 3:3
  // and 3:2 from the chain, which leaves 16.
  EXPECT_EQ(BlastOf(RemoveBlock), (Keys{{2, 3},
                                        {2, 4},
                                        {3, 5},
                                        {4, 4},
                                        {4, 3},
                                        {4, 2},
                                        {2, 2},
                                        {1, 3},
                                        {1, 4},
                                        {1, 5},
                                        {2, 5},
                                        {3, 6},
                                        {4, 5},
                                        {5, 5},
                                        {5, 4},
                                        {5, 3}}));
  EXPECT_THAT(questReports,
              ElementsAre(QuestGoalType::ActivateFirstSuperGem, QuestGoalType::ActivateSecondSuperGem,
                          QuestGoalType::ActivateThirdSuperGem));
}

TEST_F(MoveTest, ABlastSetsOffAnArmedBombOnceAndSparesWhatWithstandsIt) {
  Begin();
  // Both bombs lie in the chain and in each other's column, so a bomb set off again by its
  // neighbour would show as a third quest report.
  Lay(RemoveColumn, {{3, 3}, {3, 4}}, GemColor::Blue);
  Lay(PowerUpRainbowGem, {{3, 0}});
  Lay(PowerUp250Points, {{3, 1}});
  Lay(RemoveTurn, {{3, 6}});
  Lay(AdditionalTurn, {{3, 7}});
  Play({{3, 2}, {3, 3}, {3, 4}});
  EXPECT_THAT(questReports, SizeIs(2));
  // The candy has fallen to the bottom row and is collected there; the rainbow gem is not.
  EXPECT_THAT(values, ElementsAre(10, 10, 1, 10, 250));
  EXPECT_EQ(WhereIs(PowerUpRainbowGem), (Keys{{3, 8}}));
  // The move costs a turn and the cleared AdditionalTurn gives one back: 10 - 1 + 1. The cleared
  // RemoveTurn takes none, which is why the values above hold no -1.
  EXPECT_EQ(Match().TurnsLeft(), 10);
}

TEST_F(MoveTest, GemsFallInOrderAndPickUpsAreCollectedUntilNoneIsLeft) {
  Begin();
  Lay(Red, {{0, 3}});
  Lay(PowerUp500Points, {{0, 4}});
  Lay(RemoveTurn, {{0, 5}});
  Lay(Green, {{0, 1}});
  Play(Snake(3));
  // The chain scores first. RemoveTurn then reaches the bottom row and is collected, which lets
  // the candy above it come down in its turn.
  EXPECT_THAT(values, ElementsAre(10, 10, 10, -1, 500));
  // One turn goes to the move and one to RemoveTurn: 10 - 1 - 1.
  EXPECT_EQ(Match().TurnsLeft(), 8);
  // Three cleared gems and two collected pick-ups make a fall of five rows: Red goes from 3 to 8,
  // Green from 1 to 6.
  EXPECT_EQ(WhereIs(Red), (Keys{{0, 8}}));
  EXPECT_EQ(WhereIs(Green), (Keys{{0, 6}}));
}

TEST_F(MoveTest, TheChainSoundsRiseAndReachingTheGoalEndsTheMatchAtOnce) {
  // Eleven gems at 10 points reach this exactly, with the last gem of the chain.
  Match().SetGoalScore(110);
  Begin();
  Drag(Snake(11));
  std::string sounds;
  // Added between the drag and the release, so that only the sounds of the clearing are gathered.
  // The last character of the clip's name is its step, which stays at 7 from the seventh gem on.
  Service<Speakers>().OnPlay.Add(this, [&](const AudioClip& clip) {
    if (clip.name.starts_with("crystal_destroy")) sounds += clip.name.back();
  });
  driver.Release();
  EXPECT_FALSE(bot.WaitForTurn());
  EXPECT_EQ(sounds, "12345677777");
  EXPECT_THAT(outcomes, ElementsAre(true));
  driver.Wait(1);
  EXPECT_THAT(bigMoves, IsEmpty());
  // The winning move is not charged, so the count stays at 10.
  EXPECT_EQ(Match().TurnsLeft(), 10);
  EXPECT_FALSE(driver.Find<GemElement>());
}

TEST_F(MoveTest, APickUpThatReachesTheGoalEndsTheMatchBeforeTheRefill) {
  // The chain alone brings 30 points, so only the candy that falls to the bottom row can reach
  // this.
  Match().SetGoalScore(500);
  Begin();
  Lay(PowerUp500Points, {{0, 5}});
  Play(Snake(3));
  driver.Wait(1);
  EXPECT_THAT(outcomes, ElementsAre(true));
  EXPECT_EQ(Match().TurnsLeft(), 10);
  EXPECT_FALSE(driver.Find<GemElement>());
}

TEST_F(MoveTest, TheComplimentDoublesItsChainAndReturnsAfterItsCooldown) {
  AddPowerUp(PowerUpType::Compliment, 2);
  Begin();
  const auto [column, row] = Compliments().at(0);
  // A chain of three needs two rows below its top, and the last row is 8. A mark in row 8 gives
  // rows 6 to 8, one in row 2 gives rows 2 to 4; the mark is in the chain either way.
  const int top = std::min(row, 6);
  const Keys chain{{column, top}, {column, top + 1}, {column, top + 2}};
  Play(chain);
  Play(chain);
  // The mark doubles all three gems of the first chain, not just the one on its cell. The second
  // chain over the same cells scores plainly.
  EXPECT_THAT(values, ElementsAre(20, 20, 20, 10, 10, 10));
  EXPECT_THAT(Compliments(), IsEmpty());
  Play(chain);
  EXPECT_THAT(Compliments(), SizeIs(1));
}

TEST_F(MoveTest, ADeadlockRebuildsTheBoardWithItsPowerUps) {
  AddPowerUp(PowerUpType::Compliment, 5);
  AddPowerUp(PowerUpType::RainbowGem, 5);
  AddToGemSet(PowerUp750Points, 1000);
  Begin();
  // Three colours in this pattern never touch their like.
  for (const Ref<FieldCell>& cell : board->Cells())
    Lay(std::array{Red, Green, Purple}[(cell->Position.x - cell->Position.y) % 3], {cell->Key});
  // The chain keeps clear of the mark. Its gaps fill with turn gems, which join no group.
  const int column = Compliments().at(0).column < 3 ? 4 : 0;
  // The top three rows have nothing above them to fall, so the pattern below stays as laid. A mark
  // in columns 0 to 2 sends the chain to column 4, any other to column 0.
  const Keys chain{{column, 0}, {column, 1}, {column, 2}};
  Lay(Heart, chain);
  const Ref<FieldCell> oldCell = board->Cells().front();
  // Added after Begin, so that the first filling does not draw on it and the refill of the three
  // gaps almost surely does.
  AddToGemSet(AdditionalTurn, 100000);

  Play(chain);
  // The reference turns empty because the cell itself is gone: the rebuild makes new cells and
  // does not just change their gems.
  EXPECT_FALSE(oldCell);
  EXPECT_THAT(Compliments(), SizeIs(1));
  EXPECT_THAT(WhereIs(PowerUpRainbowGem), SizeIs(1));
  EXPECT_THAT(WhereIs(PowerUp750Points), SizeIs(1));
  // The 63 cells less the rainbow gem and the candy. The compliment marks a cell and takes no
  // gem's place.
  EXPECT_THAT(WhereIs(Blue), SizeIs(61));
}

TEST_F(MoveTest, AGemSetOfNoWeightLeavesTheBoardEmpty) {
  // Blue is the only gem in the fixture's set, so without its weight there is nothing left to
  // draw.
  Match().Gems.at(0)->Weight = 0;
  Begin();
  EXPECT_THAT(Where([](const FieldCell& cell) { return !cell.CurrentGem(); }), SizeIs(63));
}

TEST_F(MoveTest, BerriesAreForDatesAndFeathersForTheDungeon) {
  StaticData& data = StaticData::Data();
  data.Profile.PuzzleEventData.isActive = data.Profile.PuzzleEventData.isConditoinFulfilled = true;
  data.PuzzleEventData.ScoreSpawnPercent = 100;
  int dropped = 0;
  board->OnBerryDropped.Add(this, [&] { ++dropped; });
  Begin();
  Play(Snake(3));
  EXPECT_EQ(Match().Berries(), 3);

  // The dates part has left points behind, and the score below has to show the feather alone.
  Match().SetScore(0);
  Begin(MatchGameMode::DungeonEventGame);
  // Every fifth gem is a feather, and the division drops the rest: 63 / 5 = 12.
  EXPECT_THAT(Where([](const FieldCell& cell) { return cell.CurrentGem()->IsFeather; }), SizeIs(63 / 5));
  Play(Snake(5));
  // Five chained gems hold one feather, which counts 1. The plain gems bring no points here.
  EXPECT_EQ(Match().Score(), 1);
  EXPECT_EQ(Match().Berries(), 3);
  // A feather raises the same event as a berry, though the berry count above stays at 3.
  EXPECT_EQ(dropped, 3 + 1);
}

TEST_F(MoveTest, AMoveMayStartWhileTheBoardIsStillFilling) {
  // Init is called directly, and a few steps later the chain is played into the filling.
  board->Init(MatchGameMode::Game);
  driver.Step(12);
  Play(Snake(4));
  driver.Wait(1);
  EXPECT_EQ(Match().TurnsLeft(), 9);
  EXPECT_THAT(WhereIs(Blue), SizeIs(63));
}

}  // namespace
}  // namespace velmora
