/*
 * Prepares a bare board whose scores a test can work out by hand, and drives it. `SetUp` strips
 * the bonuses from the static data, creates the board and records what its events report. A test
 * then adds gems or power-ups to the match, calls `Begin`, lays its gems and drags over them. The
 * recorded lists are never cleared here, so they grow over all the moves of a test.
 */
#include "play/board/BoardFixture.h"

#include "core/Areas.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {

void PrintTo(CellKey key, std::ostream* out) { *out << key.column << ':' << key.row; }

void BoardFixture::SetUp() {
  Start({.sampleSave = "midgame"});
  Popups().HideAll();
  UIManager::Instance().HideAllWindows();
  // Takes the place of the game's own handler, so quest progress is noted here and goes no
  // further.
  Areas().Quests.UpdateQuestProgress = [this](QuestGoalType type, int, std::optional<int>) {
    questReports.push_back(type);
  };

  StaticData& data = StaticData::Data();
  const auto girl = FindById(data.Girls, 2);
  // With no favourite gem and no upgrades, a colour gem gives its plain base value, so three of
  // them score 30.
  girl->FavoriteGem = girl->UnfavoriteGem = GemType::None;
  for (const auto& upgrade : girl->GemUpgrades) upgrade->Upgrades.clear();
  for (const auto& skill : data.UserSkills) skill->Upgrades.clear();
  for (const auto& gem : data.Gems) {
    if (IsColorGem(gem->Type)) gem->BaseValue = 10;
  }
  MainData().SetSelectedGirl(girl);
  // Far above what a few chains score, so that a test doesn't win by accident.
  Match().SetGoalScore(100000);
  Match().SetTurnsLeft(10);
  Match().SetPassionLevel(data.Match3Data.PassionLevels.at(0));
  AddToGemSet(GemType::Blue, 1);

  board = Instantiate<MainField>(MainField::TEMPLATE, Canvas());
  board->OnGemDestroyed.Add(this, [this](int value, std::shared_ptr<Gem>, Vec2 position) {
    values.push_back(value);
    // The event tells a canvas position, not a cell, so the cell is found by its rectangle.
    // `at(0)` throws if the position lies outside the board.
    const Keys here = Where([&](const FieldCell& cell) {
      return cell.GetNode().WorldRect().Contains(Screen::CanvasToWorld(position));
    });
    scoredCells.push_back(here.at(0));
  });
  board->OnTurnEnded.Add(this, [this](int count) { bigMoves.push_back(count); });
  // With no match screen to do it, the fixture ends the game itself.
  board->OnGameOver.Add(this, [this](bool isWin) {
    outcomes.push_back(isWin);
    board->EndGame(true);
  });
}

// The weight is set on a copy, which leaves the gem in the static data as it was.
void BoardFixture::AddToGemSet(GemType type, int weight) {
  Match().Gems.emplace_back(FindBy(StaticData::Data().Gems, &Gem::Type, type)->Copy())->Weight = weight;
}

PowerUp& BoardFixture::AddPowerUp(PowerUpType type, int cooldown) {
  return *(Match().PowerUps[type] = Share(PowerUp{.Type = type, .Cooldown = cooldown}));
}

// The match is read from here on, so gem sets and power-ups that the first board needs must be
// added before.
void BoardFixture::Begin(MatchGameMode mode) {
  Match().SetGameMode(mode);
  board->Init(mode);
  bot.WaitForTurn();
}

void BoardFixture::Lay(GemType type, const Keys& keys, GemColor color) {
  for (const auto [column, row] : keys) board->StartRoutine(board->CreateGem(column, row, type, color, true));
  // One step lets the creation routines run, so the gems are in place when the call returns.
  driver.Step();
}

// The keys follow the order of the board's cell list, and tests compare them as ordered lists.
Keys BoardFixture::Where(const std::function<bool(const FieldCell&)>& matches) const {
  Keys keys;
  for (const Ref<FieldCell>& cell : board->Cells()) {
    if (matches(*cell)) keys.push_back(cell->Key);
  }
  return keys;
}

Keys BoardFixture::WhereIs(GemType type) const {
  return Where([&](const FieldCell& cell) { return cell.CurrentGem() && cell.CurrentGem()->Type() == type; });
}

// Unlike `WhereIs`, this needs a gem in every cell, so call it only on a full board.
Keys BoardFixture::Offered() const {
  return Where([](const FieldCell& cell) { return cell.CurrentGem()->CurrentState == GemState::Touchable; });
}

Keys BoardFixture::Snake(int length) {
  Keys keys;
  // Nine cells go from 0:8 to 0:0, then the path turns into the next column: a length of 11 ends
  // at 1:1.
  for (int i = 0; i < length; ++i) keys.push_back(i < 9 ? CellKey{0, 8 - i} : CellKey{1, i - 9});
  return keys;
}

// The finger stays down afterwards, so a test can look at the chain, move on or release.
void BoardFixture::Drag(const Keys& keys) {
  MatchBot::Chain chain;
  for (const CellKey key : keys) chain.push_back(GemAt(key));
  bot.Drag(chain);
}

void BoardFixture::MoveTo(CellKey key) { driver.MoveTo(Driver::CenterOf(GemAt(key).GetNode())); }

void BoardFixture::Play(const Keys& keys) {
  Drag(keys);
  // Catches a chain that broke on the way, which would otherwise show up later as a puzzling
  // score.
  EXPECT_EQ(board->LinkedGems().size(), keys.size());
  driver.Release();
  bot.WaitForTurn();
}

}  // namespace velmora
