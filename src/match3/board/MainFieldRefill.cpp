// Closing the gaps that a move leaves.
#include "core/data/StaticData.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/GemDraw.h"
#include "match3/board/GemElement.h"
#include "match3/board/GemTutorials.h"
#include "match3/board/MainField.h"
#include "match3/board/Scoring.h"

namespace velmora {
namespace {

/// In a dungeon match, one in so many colour gems carries a feather.
constexpr int GEMS_PER_FEATHER = 5;

/// How many further gems of its type can be reached from a cell's gem. An empty cell joins no group.
int CheckCell(const FieldCell& cell, std::vector<const FieldCell*>& checkedCells) {
  if (!cell.CurrentGem()) return 0;
  // The caller must already have put this cell in checkedCells, or a neighbour would count it
  // again. Gems are matched by type, so a rainbow gem does not join two groups of colour here,
  // though a chain may pass through it.
  int count = 0;
  for (const Ref<FieldCell>& neighbour : cell.SubCells) {
    const GemElement* gem = neighbour ? neighbour->CurrentGem().Get() : nullptr;
    if (!gem || gem->Type() != cell.CurrentGem()->Type() ||
        std::ranges::count(checkedCells, neighbour.Get()) > 0)
      continue;
    // Marked before the recursion, so that a ring of equal gems does not send it round for ever. A
    // gem that cannot be touched is marked too, but neither counted nor passed through.
    checkedCells.push_back(neighbour.Get());
    if (gem->Info->IsInteractable) count += 1 + CheckCell(*neighbour, checkedCells);
  }
  return count;
}

}  // namespace

// Rows count from the top, and each column is walked from the bottom up with gap counting the
// empty cells so far. With rows 2 and 4 of five empty, row 3 moves to 4, row 1 to 3 and row 0 to
// 2. The target is thus always empty by the time a gem reaches it.
Routine MainField::DropDownGems() {
  for (int column = 0; column < columns; ++column) {
    int gap = 0;
    for (int row = rows - 1; row >= 0; --row) {
      FieldCell& cell = GetCell(column, row);
      // A Ref of its own, because the cell lets go of the gem before the target takes it.
      const Ref<GemElement> gem = cell.CurrentGem();
      if (!gem) ++gap;
      if (!gem || gap == 0) continue;

      FieldCell& target = GetCell(column, row + gap);
      cell.SetCurrentGem(nullptr);
      target.SetCurrentGem(gem);
      gem->Cell = target;
      // The gem stays where it is seen while its parent changes, and Fall then brings it to the
      // new cell.
      gem->GetNode().SetParent(target.GetNode(), Keep::WorldPlace);
      gem->Fall(DROP_DOWN_GEM_TIME);
    }
  }
  // One wait serves all columns, as they fall together.
  co_await Seconds(DROP_DOWN_GEM_TIME);
  co_await CheckLastLineGems();
}

/// Collects the pick-ups on the bottom row, and then those that fall after them.
Routine MainField::CheckLastLineGems() {
  bool hasCollected = false;
  for (int column = 0; column < columns; ++column) {
    const Ref<GemElement> gem = GetCell(column, rows - 1).CurrentGem();
    if (!gem || !IsPickUp(gem->Type())) continue;
    hasCollected = true;
    co_await DestroyGem(gem, Force::Yes);
    co_await Seconds(DESTROY_GEM_TIME);
    match->InvokeLinkGemStartDestroy();
  }
  // The gaps left by the pick-ups may bring others down to the bottom row, so the drop and this
  // check call each other. A won match stops the round.
  if (hasCollected && !IsGoalCompleted()) co_await DropDownGems();
}

Routine MainField::CreateNewGems() {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      FieldCell& cell = GetCell(column, row);
      if (cell.CurrentGem()) continue;
      // The mark on the cell is what makes ChooseGemInfo pick the rainbow gem. IsActive stays set
      // until that gem is collected and StartCooldown clears it.
      if (PowerUp* rainbow = FindReadyPowerUp(PowerUpType::RainbowGem)) {
        cell.IsRanbowGemCanSpawn = true;
        rainbow->IsActive = true;
      }
      co_await CreateGem(column, row, GemType::None, GemColor::None, true);
    }
  }
  co_await Seconds(CREATE_GEM_TIME);
}

// GemType::None asks for a random gem. Without a cell or a gem to put there, the board is left as
// it was.
Routine MainField::CreateGem(int column, int row, GemType gemType, GemColor color, bool canCreateTurnGems) {
  FieldCell* cell = GetCell(CellKey{column, row});
  const std::shared_ptr<Gem> info = cell ? ChooseGemInfo(*cell, gemType, canCreateTurnGems) : nullptr;
  if (!info) co_return;
  // The type is tested first, so that only colour gems advance the feather counter.
  const bool isFeather = IsColorGem(info->Type) && TakeFeather();
  const bool isBerry = IsColorGem(info->Type) && DrawBerry();

  GemElement& gem = GetFreeGem(cell->GetNode());
  gem.Init(info, color, isBerry, isFeather);
  gem.Appear();
  gem.OnStartTouch.Add(this, &MainField::TouchFirstGem);
  gem.OnTouch.Add(this, &MainField::LinkOrUnlinkGem);
  gem.OnUntouch.Add(this, &MainField::UnTouchGem);
  gem.SetState(GemState::None);
  if (const Ref<GemElement>& replaced = cell->CurrentGem()) replaced->GetNode().Destroy();
  cell->SetCurrentGem(gem);
  gem.Cell = cell;

  if (const auto tutorial = AppearTutorialOf(info->Type)) Tutorials().StartTutorial(*tutorial);
  // Each gem takes a frame, so a refill appears one gem after another.
  co_await EndOfFrame();
}

std::shared_ptr<Gem> MainField::ChooseGemInfo(FieldCell& cell, GemType gemType, bool canCreateTurnGems) {
  // The mark overrides the requested type and is used up by this one call.
  if (std::exchange(cell.IsRanbowGemCanSpawn, false)) {
    FindPowerUp(PowerUpType::RainbowGem)->IsActive = true;
    gemType = GemType::PowerUpRainbowGem;
  }
  if (gemType != GemType::None) return FindBy(StaticData::Data().Gems, &Gem::Type, gemType);
  // The bottom row has no cell below it and gets no turn gems: a RemoveTurn gem there would cost
  // its move without ever having been on its way down.
  return GetRandomGemInfo(cell, canCreateTurnGems && cell.Neighbour(GemLocation::Bot));
}

std::shared_ptr<Gem> MainField::GetRandomGemInfo(const FieldCell& cell, bool withTurnGems) {
  const UserSkillUpgrade* flirt = SkillUpgrade(StaticData::Data().UserSkills, UserSkillType::Flirt);
  const DrawRules rules{.WithTurnGems = withTurnGems,
                        .WithPointPickUps = cell.CanSpawnPowerUps,
                        .PowerUpsOnField = powerUpsOnField,
                        .FlirtPercent = flirt ? flirt->ScoreMultiplyer : 0};
  // The total and the pick must use the same rules, or the roll would not fit the weights it is
  // compared with.
  const int roll = Random().Range(0, TotalDrawWeight(match->Gems, rules));
  std::shared_ptr<Gem> gem = GemForRoll(match->Gems, rules, roll);
  // Noted at once, so the next draw of the same refill already knows of it.
  if (gem && IsPointPickUp(gem->Type)) powerUpsOnField = powerUpsOnField | PowerUpOf(gem->Type);
  return gem;
}

bool MainField::TakeFeather() {
  // The counter moves only in a dungeon match. Four gems take it to 4 and get nothing; the fifth
  // gets the feather and resets it.
  if (mode != MatchGameMode::DungeonEventGame || ++match->FeatherSpawnCounter < GEMS_PER_FEATHER)
    return false;
  match->FeatherSpawnCounter = 0;
  return true;
}

bool MainField::DrawBerry() const {
  // The screen of a dungeon match would count a berry as a feather.
  if (mode == MatchGameMode::DungeonEventGame) return false;
  const StaticData& data = StaticData::Data();
  // A percent of 20 accepts the rolls 0 to 19, and 0 accepts none.
  return data.Profile.PuzzleEventData.IsRunning() &&
         Random().Range(0, 100) < data.PuzzleEventData.ScoreSpawnPercent;
}

// A board without a group is rebuilt only if the draw can produce one; otherwise rebuilding would
// not help.
bool MainField::CheckDeadLocks() const { return !FindGroup() && CanDrawGroup(); }

bool MainField::CanDrawGroup(std::optional<GemType> excluded) const {
  return std::ranges::any_of(match->Gems, [&](const auto& gem) {
    // With no excluded type given, the last comparison holds for every gem.
    return gem->IsInteractable && gem->Weight > 0 && gem->Type != excluded;
  });
}

FieldCell* MainField::FindGroup(std::optional<GemType> excluded) const {
  // Shared by all starting cells, so a group already found too small is not walked again.
  std::vector<const FieldCell*> checkedCells;
  for (const Ref<FieldCell>& cell : cells) {
    checkedCells.push_back(cell.Get());
    if (!cell->CurrentGem() || cell->CurrentGem()->Type() == excluded) continue;
    // CheckCell leaves out the starting gem, hence the 1: in a row of three it returns 2.
    if (1 + CheckCell(*cell, checkedCells) >= MIN_CHAIN_LENGTH) return cell.Get();
  }
  return nullptr;
}

}  // namespace velmora
