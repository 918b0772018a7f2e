#pragma once

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"
#include "support/MatchBot.h"
#include "support/PlayTest.h"

namespace velmora {

using Keys = std::vector<CellKey>;

void PrintTo(CellKey key, std::ostream* out);

/// A board by itself, with no match screen, on which a test lays the gems that it needs. Unless the test says
/// otherwise every other gem is blue, and every colour gem scores 10.
class BoardFixture : public PlayTest {
 protected:
  void SetUp() override;

  /// The match that `Begin` plays.
  static Match3Data& Match() { return CurrentMatch(); }
  static void AddToGemSet(GemType type, int weight);
  static PowerUp& AddPowerUp(PowerUpType type, int cooldown);
  void Begin(MatchGameMode mode = MatchGameMode::Game);
  void Lay(GemType type, const Keys& keys, GemColor color = GemColor::None);

  GemElement& GemAt(CellKey key) const { return *board->GetCell(key.column, key.row).CurrentGem(); }
  Keys Where(const std::function<bool(const FieldCell&)>& matches) const;
  Keys WhereIs(GemType type) const;
  Keys Offered() const;
  /// So many cells up the first column and down the second.
  static Keys Snake(int length);

  void Drag(const Keys& keys);
  void MoveTo(CellKey key);
  /// Drags, releases and waits for the end of the move.
  void Play(const Keys& keys);

  Ref<MainField> board;
  MatchBot bot{driver};
  /// What the board has reported: the cells that gave something, in order, and what they gave.
  Keys scoredCells;
  std::vector<int> values;
  std::vector<int> bigMoves;
  std::vector<bool> outcomes;
  std::vector<QuestGoalType> questReports;
};

}  // namespace velmora
