/*
 * Plays a match by waiting, searching and dragging: WaitForTurn runs frames until the board takes
 * input or the match is over, ChainSearch picks a path of gems by a depth-first walk, and Play
 * drags the pointer along it. WaitForTurn also finds the board and keeps it, so whatever reads
 * Board() needs it to have run first. Win, RunOutOfMoves and PlayOut loop until it returns false;
 * the first two shorten the match through CurrentMatch() and check the score at the end.
 */
#include "support/MatchBot.h"

#include <ranges>

#include "core/data/GirlRecords.h"
#include "core/data/Session.h"
#include "engine/base/Time.h"
#include "engine/scene/Screen.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

/// Seconds; a move with several blasts is long.
constexpr float TURN_PATIENCE = 60;
/// How many gems the search tries from each start. The longest path through a big group is not worth finding.
constexpr int SEARCH_BUDGET = 80;
/// A match that is not over after so many moves never will be.
constexpr int MAX_MOVES = 100;

// The order of the tests matters: in the dungeon mode only feathers stand out, and a super gem
// counts 12 even if its type would match a later line. Three favorite gems weigh as much as one
// super gem.
int WorthOf(const GemElement& gem) {
  const GirlStaticData& girl = *MainData().SelectedGirl();
  if (CurrentMatch().GameMode() == MatchGameMode::DungeonEventGame) return gem.IsFeather ? 10 : 1;
  if (IsSuperGem(gem.Type())) return 12;
  if (gem.Type() == girl.FavoriteGem) return 4;
  return gem.Type() == girl.UnfavoriteGem ? 1 : 2;
}

/// Walks the chains that the board would accept, and keeps the one that is worth most or least.
class ChainSearch {
 public:
  enum class Aim { Most, Least };

  static MatchBot::Chain Run(const MainField& board, Aim aim) {
    ChainSearch search(aim);
    // While the tutorial holds a group up, the rest of the board is locked.
    search.isHighlightedOnly = !CurrentMatch().Interactable();
    // The budget starts afresh for each cell, but `found` is kept, so the result is the best over
    // all starts.
    for (const Ref<FieldCell>& cell : board.Cells()) {
      search.budget = SEARCH_BUDGET;
      search.Visit(cell, 0);
    }
    return {search.found.begin(), search.found.end()};
  }

 private:
  explicit ChainSearch(Aim aim) : aim(aim) {}

  bool CanFollow(const GemElement& gem) const {
    if (!gem.Info->IsInteractable || (isHighlightedOnly && !gem.StaysHighlighted())) return false;
    if (path.empty()) return true;
    const GemColor color = path.back()->GemColor;
    // Only the last gem of the path is compared, so red, All, blue passes as a chain.
    const bool fits = gem.GemColor == color || gem.GemColor == GemColor::All || color == GemColor::All;
    return fits && std::ranges::find(path, &gem) == path.end();
  }

  void Visit(const Ref<FieldCell>& cell, int worth) {
    GemElement* gem = cell ? cell->CurrentGem().Get() : nullptr;
    // The budget is tested last, so a cell that cannot join the path costs none of it.
    if (!gem || !CanFollow(*gem) || budget-- <= 0) return;
    path.push_back(gem);
    // For Least the worth is negated, so one comparison serves both aims: gems of 1, 2 and 1 give
    // -4, which beats -6 from three of 2.
    worth += aim == Aim::Most ? WorthOf(*gem) : -WorthOf(*gem);
    const bool isMove = std::ssize(path) >= MIN_CHAIN_LENGTH;
    if (isMove && (found.empty() || worth > foundWorth)) {
      found = path;
      foundWorth = worth;
    }
    // Every gem is worth at least 1, so for Least a longer path could only score lower, and the
    // walk stops at the shortest legal chain.
    if (!isMove || aim == Aim::Most) {
      for (const Ref<FieldCell>& neighbour : cell->SubCells) Visit(neighbour, worth);
    }
    path.pop_back();
  }

  Aim aim;
  bool isHighlightedOnly = false;
  int budget = 0;
  std::vector<GemElement*> path;
  std::vector<GemElement*> found;
  int foundWorth = 0;
};

bool IsGuideTalking() {
  return Tutorials().IsStageShown() &&
         Tutorials().CurrentStage()->CompleteType == TutorialStageCompleteType::Step;
}

// During a tutorial the board counts as open only while a stage is shown and some gem is held
// highlighted; outside one, an interactable match is enough.
bool IsOpen(const MainField& board) {
  if (board.IsFilling() || board.TouchMode() != TouchFieldMode::NotTouching || IsGuideTalking()) return false;
  const auto isHeldUp = [](const Ref<FieldCell>& cell) {
    return cell->CurrentGem() && cell->CurrentGem()->StaysHighlighted();
  };
  if (Tutorials().IsTutorialActive && !Tutorials().IsStageShown()) return false;
  return (CurrentMatch().Interactable() && !Tutorials().IsTutorialActive) ||
         std::ranges::any_of(board.Cells(), isHeldUp);
}

bool IsOutOfMoves() { return Popups().IsCurrentPopup(UIpopupType::ExtraMovesPopup); }

}  // namespace

void MatchBot::RaiseScoreToGoal() {
  Match3Data& match = CurrentMatch();
  // With a goal of 1000 and a score of 400 the gift is 599, which leaves 999 for the next chain to
  // pass. From 999 up it is 0, so the score never drops.
  const int gift = std::max(match.GoalScore() - 1 - match.Score(), 0);
  match.VisualScore += gift;
  match.SetScore(match.Score() + gift);
}

void MatchBot::CutMovesToOne() {
  if (CurrentMatch().TurnsLeft() <= 1) return;
  CurrentMatch().VisualTurnsLeft = 1;
  CurrentMatch().SetTurnsLeft(1);
}

void MatchBot::Win() {
  for (int move = 0; WaitForTurn(); ++move) {
    // Thrown when a turn is still offered after 100 played moves.
    if (move == MAX_MOVES) throw DriverError("The match cannot be won");
    RaiseScoreToGoal();
    Play(BestChain());
  }
  // WaitForTurn also returns false when the moves have run out, so only the score tells a win.
  if (CurrentMatch().Score() < CurrentMatch().GoalScore()) throw DriverError("The match was not won");
}

void MatchBot::RunOutOfMoves() {
  while (WaitForTurn()) {
    CutMovesToOne();
    Play(WeakestChain());
  }
  if (CurrentMatch().Score() >= CurrentMatch().GoalScore()) throw DriverError("The match was won");
}

void MatchBot::Lose() {
  RunOutOfMoves();
  // The match can end without the offer, and then there is nothing to decline.
  if (IsOutOfMoves()) driver.Back();
  driver.WaitUntil([&] { return Board().Cells().empty(); }, "the board to go");
}

void MatchBot::PlayOut() {
  while (WaitForTurn()) Play(BestChain());
}

bool MatchBot::WaitForTurn() {
  if (!board) {
    driver.WaitUntil([&] { return (board = driver.Find<MainField>()) && !board->Cells().empty(); },
                     "a match");
  }
  // The last chain may bring up a note of the tutorial, over the result.
  const auto isOver = [&] {
    return (Board().Cells().empty() || IsOutOfMoves()) && !Tutorials().IsTutorialActive;
  };
  // The patience is counted anew for each turn, not for the match.
  const double deadline = Time().realNow + TURN_PATIENCE;
  while (!isOver() && !IsOpen(Board())) {
    if (Time().realNow > deadline) throw DriverError("Gave up waiting for the next turn");
    if (IsGuideTalking()) driver.TapAt(Screen::Size() / 2);
    driver.Step();
  }
  return !isOver();
}

MatchBot::Chain MatchBot::BestChain() const { return ChainSearch::Run(Board(), ChainSearch::Aim::Most); }

MatchBot::Chain MatchBot::WeakestChain() const { return ChainSearch::Run(Board(), ChainSearch::Aim::Least); }

MatchBot::Chain MatchBot::AnyChainOnScreen() const {
  // Looks the board up itself, since Board() dereferences a reference that is null until
  // WaitForTurn has found one.
  const MainField* shown = driver.Find<MainField>();
  return shown ? ChainSearch::Run(*shown, ChainSearch::Aim::Most) : Chain();
}

void MatchBot::Drag(const Chain& chain) {
  if (chain.empty()) throw DriverError("The board holds no chain");
  driver.Press(Driver::CenterOf(chain.front()->GetNode()));
  for (const Ref<GemElement>& gem : chain | std::views::drop(1))
    driver.MoveTo(Driver::CenterOf(gem->GetNode()));
}

void MatchBot::Play(const Chain& chain) {
  Drag(chain);
  // Compared in order while the pointer is still down, so a chain that the board linked
  // differently is reported and not released as another move.
  if (Board().LinkedGems() != chain)
    throw DriverError(Format("The board linked {0} of {1} gems", Board().LinkedGems().size(), chain.size()));
  driver.Release();
}

}  // namespace velmora
