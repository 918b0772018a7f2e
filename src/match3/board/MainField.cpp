/*
 * Builds the board's cells, fits them on the stage, fills them with gems and takes them away
 * again. Init ends any running match, lays out the cells and starts PrepareGems, which fills the
 * board and calls Rebuild until CheckDeadLocks no longer objects. GetCell computes a cell's index
 * in the vector, so the cells have to stay in column order. Rebuild and EndGame both go through
 * Clear, but only EndGame stops the routines.
 */
#include "match3/board/MainField.h"

#include <stdexcept>

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "engine/base/Random.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "match3/board/GemElement.h"

namespace velmora {
namespace {

/// How long a cleared cell lingers unseen, so that its gem still bursts.
constexpr float CELL_LINGER_TIME = 0.1f;

}  // namespace

void MainField::Describe(Fields& fields) {
  fields.Required("cellTemplate", cellTemplate);
  fields.Required("gemTemplate", gemTemplate);
  fields.Required("columns", columns);
  fields.Required("rows", rows);
  fields.Required("background", background);
  fields.Required("board", board);
}

void MainField::Init(MatchGameMode gameMode) {
  // A match may be started over a running one.
  EndGame(false);
  mode = gameMode;
  girl = MainData().SelectedGirl();
  match = PlayerData().Match3Data;
  // The records are shared with the match, so setting IsActive on one changes the match's own
  // power-up. They have to be here before the cells are built, as that looks for ready power-ups.
  powerUps = match->PowerUps;
  touchMode = TouchFieldMode::NotTouching;
  needToDestroyGems.clear();
  movesToTakeBack = 0;
  isComplimentActiveDestroy = false;
  currentGemColor = GemColor::None;

  PrepareBackgroundCells();
  // The fill may go on after Init returns, so the input opens while gems are still appearing.
  initialFill = StartRoutine(PrepareGems());
  match->SetInteractable(true);
  FollowTutorial();
}

void MainField::EndGame(bool spawnFX) {
  Clear(spawnFX);
  StopAllRoutines();
  powerUps.clear();
}

FieldCell& MainField::GetCell(int column, int row) const {
  FieldCell* cell = GetCell(CellKey{column, row});
  if (!cell) throw std::logic_error("You trying to get unexisting cell");
  return *cell;
}

FieldCell* MainField::GetCell(CellKey key) const {
  const bool isInside = key.column >= 0 && key.column < columns && key.row >= 0 && key.row < rows;
  // With 8 rows, cell (2, 3) is at 2 * 8 + 3 = 19. The check for empty matters between matches,
  // when columns and rows still have their values.
  return isInside && !cells.empty() ? cells.at(key.column * rows + key.row).Get() : nullptr;
}

void MainField::OnFrame() { FitIntoStage(); }

// This runs each frame, so the board follows its stage, and a value is set only when it differs
// from the present one.
void MainField::FitIntoStage() {
  // The board is in play for as long as it has its cells.
  if (cells.empty()) {
    if (board->Size() != Vec2{}) board->SetSize({});
    return;
  }
  // Even columns reach lowest, and odd ones highest.
  const Node& cell = cells.front()->GetNode();
  const Vec2 pitch = cells.front()->Size;
  const Vec2 margin = cell.Size() / 2;
  // The outermost centres are widened by half a cell. With 3 columns, 4 rows, a pitch of 100 by 80
  // and cells of 120 by 80, the extent runs from (-60, -280) to (260, 80).
  const Rect extent{PlaceOf({0, rows - 1}, pitch) - margin,
                    Vec2{PlaceOf({columns - 1, 0}, pitch).x, PlaceOf({1, 0}, pitch).y} + margin};

  const Rect room = GetNode().FromWorld().Bounds((stage ? *stage : GetNode()).WorldRect());
  // The smaller ratio keeps the whole board in view: an extent of 320 by 360 in a room of 640 by
  // 360 gets 1, not 2.
  const float scale = std::min(room.Width() / extent.Width(), room.Height() / extent.Height());
  // The background's origin is the centre of the first cell, not of the board, so the scaled
  // centre of the extent is taken off.
  const Vec2 position = room.Center() - extent.Center() * scale;
  if (background->Scale().x != scale) background->SetScale(scale);
  if (background->LocalPosition() != position) background->SetLocalPosition(position);
  const Vec2 size = extent.Size() * scale;
  if (board->Size() != size) board->SetSize(size);
  if (const Vec2 middle = position + extent.Center() * scale; board->LocalPosition() != middle)
    board->SetLocalPosition(middle);
}

void MainField::PrepareBackgroundCells() {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const Ref<FieldCell> cell = Instantiate<FieldCell>(cellTemplate, *background);
      cell->Init({column, row});
      cell->GetNode().SetLocalPosition(PlaceOf(cell->Key, cell->Size));
      // This holds for the upper half, with the middle row included: of 7 rows, rows 0 to 3.
      cell->CanSpawnPowerUps = 2 * row < rows;
      cells.push_back(cell);
    }
  }
  // The links need every cell in place, as GetCell indexes the full vector.
  SetCellsLinks();
  FitIntoStage();
  TrySpawnCompliment();
  PrepareRainbowGemLocation();
}

void MainField::SetCellsLinks() {
  for (const Ref<FieldCell>& cell : cells) {
    for (const GemLocation direction : GEM_LOCATIONS)
      cell->SubCells.at(static_cast<int>(direction)) = GetCell(NeighbourOf(cell->Key, direction));
  }
}

void MainField::TrySpawnCompliment() {
  PowerUp* compliment = FindReadyPowerUp(PowerUpType::Compliment);
  if (!compliment) return;
  RandomCell().SetComplimentState(true);
  // An active power-up is not ready, so no second cell gets the compliment until the flag is
  // cleared.
  compliment->IsActive = true;
}

void MainField::PrepareRainbowGemLocation() {
  if (!FindReadyPowerUp(PowerUpType::RainbowGem)) return;
  FieldCell& cell = RandomCell();
  if (FindBy(StaticData::Data().Gems, &Gem::Type, GemType::PowerUpRainbowGem))
    cell.IsRanbowGemCanSpawn = true;
}

FieldCell& MainField::RandomCell() const {
  // Each number stands for one cell: with 7 columns, 30 gives column 2 and row 4.
  const int number = Random().Range(0, columns * rows);
  return GetCell(number % columns, number / columns);
}

PowerUp* MainField::FindPowerUp(PowerUpType type) const {
  const std::shared_ptr<PowerUp>* powerUp = powerUps.Find(type);
  return powerUp ? powerUp->get() : nullptr;
}

PowerUp* MainField::FindReadyPowerUp(PowerUpType type) const {
  PowerUp* powerUp = FindPowerUp(type);
  return powerUp && !powerUp->IsActive && powerUp->CurrentCooldown == 0 ? powerUp : nullptr;
}

// A pooled gem gets only its parent and IsFree set here, and otherwise comes as its last use left
// it. References that have gone null are skipped.
GemElement& MainField::GetFreeGem(Node& parent) {
  for (const Ref<GemElement>& gem : gemsPool) {
    if (!gem || !gem->IsFree) continue;
    gem->GetNode().SetParent(parent);
    gem->IsFree = false;
    return *gem;
  }
  return *gemsPool.emplace_back(Instantiate<GemElement>(gemTemplate, parent));
}

void MainField::ReleaseHandlers(GemElement& gem) {
  gem.OnStartTouch.Remove(this);
  gem.OnTouch.Remove(this);
  gem.OnUntouch.Remove(this);
}

// Each round fills the whole board before checking it. Rebuild swaps in new, empty cells, so the
// next round starts from the first one.
Routine MainField::PrepareGems() {
  while (true) {
    for (int column = 0; column < columns; ++column) {
      for (int row = 0; row < rows; ++row)
        co_await CreateGem(column, row, GemType::None, GemColor::None, false);
    }
    if (!CheckDeadLocks()) break;
    Rebuild();
  }
  co_await CheckLastLineGems();
  co_await CreateNewGems();
}

void MainField::Rebuild() {
  // What goes with the old board may come again on the new one. A compliment that this move has used is not
  // among that: its cooldown is yet to start.
  PowerUp* compliment = FindPowerUp(PowerUpType::Compliment);
  if (compliment && !isComplimentActiveDestroy) compliment->IsActive = false;
  if (PowerUp* rainbow = FindPowerUp(PowerUpType::RainbowGem)) rainbow->IsActive = false;
  // EndGame would not do here: it stops the routines, and PrepareGems, which calls this, is one of
  // them.
  Clear(true);
  PrepareBackgroundCells();
}

void MainField::Clear(bool spawnFX) {
  // The vector is emptied before the first gem goes, so whatever runs during the loop finds no
  // cells through GetCell.
  for (const Ref<FieldCell>& cell : std::exchange(cells, {})) {
    if (const Ref<GemElement> gem = cell->CurrentGem()) {
      // The handlers go first, so that nothing set off by unlinking or destroying the gem reaches
      // the board through them.
      ReleaseHandlers(*gem);
      gem->UnLinkGem();
      gem->DestroyGem(spawnFX);
    }
    cell->SetActive(false);
    if (spawnFX) {
      cell->GetNode().DestroyAfter(CELL_LINGER_TIME);
    } else {
      cell->GetNode().Destroy();
    }
  }
  linkedGems.clear();
  gemsPool.clear();
  powerUpsOnField = PowerUpType::None;
  // The gem that would have reported the release is gone.
  currentGem = nullptr;
  // DestroyingGems is kept, since a rebuild may be part of a move that is still being played out.
  if (touchMode == TouchFieldMode::Touching) touchMode = TouchFieldMode::NotTouching;
}

}  // namespace velmora
