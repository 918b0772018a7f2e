#pragma once

#include "engine/testing/Driver.h"

namespace velmora {

class GemElement;
class MainField;

/// Plays the match on the screen by pointer. It waits for the board first, so it can be called right after
/// the tap that starts a match:
///
///     MatchBot(driver).Win();
///     driver.WaitFor<UIMatch3ResultPopup>();
class MatchBot {
 public:
  using Chain = std::vector<Ref<GemElement>>;

  explicit MatchBot(Driver& driver) : driver(driver) {}

  // These take a short cut, and so a move or two: the score is raised to just below the goal, or the moves
  // are cut to one. They return when the board is gone, before the server has answered.

  void Win();
  /// Declines the extra moves, if they are offered.
  void Lose();
  /// Stops at that offer.
  void RunOutOfMoves();
  /// The short cuts alone.
  static void RaiseScoreToGoal();
  static void CutMovesToOne();

  /// Plays as well as it can, with no short cut, until the match ends or the moves run out.
  void PlayOut();

  // Move by move.

  /// Steps until a move can be made, tapping the tutorial's texts away. False when the match has ended or the
  /// moves have run out instead.
  bool WaitForTurn();
  /// A long chain with much on it, and one of three with as little as can be.
  Chain BestChain() const;
  Chain WeakestChain() const;
  /// Without waiting for a turn. Empty when there is none, or no board.
  Chain AnyChainOnScreen() const;
  /// Presses the first gem and drags through the others.
  void Drag(const Chain& chain);
  /// Drags and releases.
  void Play(const Chain& chain);

 private:
  MainField& Board() const { return *board; }

  Driver& driver;
  Ref<MainField> board;
};

}  // namespace velmora
