// The blasts of the three super gems.
#include "core/Areas.h"
#include "match3/board/BoardEffects.h"
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"

namespace velmora {
namespace {

using enum GemLocation;
constexpr std::array CROSS_RAYS{LeftBot, LeftTop, RightBot, RightTop, Top, Bot};

/// Flashes from a cell to the edge of the board. The effect is drawn for one step, and stretched.
void ShowRay(const FieldCell& from, GemLocation direction) {
  int steps = 0;
  const FieldCell* edge = &from;
  for (; edge->Neighbour(direction); edge = edge->Neighbour(direction).Get()) ++steps;
  if (steps == 0) return;
  const float angle = AngleBetween(from.GetNode(), edge->GetNode());
  if (const Ref<VisualEffect> ray = SpawnOnBoard("bomb_ray", from.GetNode(), Color::White(), angle))
    ray->GetNode().SetScale(ray->GetNode().Scale() * Vec2{1, static_cast<float>(steps) + 0.5f});
}

/// The effect is drawn for a blast of one cell's width, and enlarged.
void ShowWave(const FieldCell& center, int radius) {
  if (const Ref<VisualEffect> wave = SpawnOnBoard("bomb_wave", center.GetNode()))
    wave->GetNode().SetScale(wave->GetNode().Scale() * static_cast<float>(2 * radius + 1));
}

}  // namespace

/// Lets the super gems that the chain armed go off, in the order they were linked.
Routine MainField::DestroyLinkedSuperGems() {
  for (const Ref<GemElement>& bomb : std::exchange(needToDestroyGems, {})) {
    if (!bomb || !bomb->DelayedDestroy) continue;  // An earlier blast has set it off.
    co_await DestroyGem(bomb, Force::Yes);
    co_await Seconds(DESTROY_GEM_TIME);
  }
}

Routine MainField::Explode(std::shared_ptr<Gem> bomb, Ref<FieldCell> cell) {
  SpawnOnBoard("bomb_flash", cell->GetNode());
  if (bomb->Type == GemType::RemoveColumn) {
    Areas().Quests.UpdateQuestProgress(QuestGoalType::ActivateFirstSuperGem, 1, std::nullopt);
    for (const GemLocation direction : {Top, Bot}) ShowRay(*cell, direction);
    for (int row = 0; row < rows; ++row)
      co_await DestroyGem(GetCell(cell->Key.column, row).CurrentGem(), Force::Yes);
  } else if (bomb->Type == GemType::RemoveCross) {
    Areas().Quests.UpdateQuestProgress(QuestGoalType::ActivateSecondSuperGem, 1, std::nullopt);
    for (const GemLocation direction : CROSS_RAYS) ShowRay(*cell, direction);
    for (const GemLocation direction : CROSS_RAYS)
      co_await RemoveGemsDirectly(cell->Neighbour(direction), direction);
  } else {
    Areas().Quests.UpdateQuestProgress(QuestGoalType::ActivateThirdSuperGem, 1, std::nullopt);
    ShowWave(*cell, bomb->BaseValue);
    co_await RemoveGemBlock(cell, bomb->BaseValue);
  }
}

/// Clears one ray, from the edge of the board back to this cell.
Routine MainField::RemoveGemsDirectly(Ref<FieldCell> cell, GemLocation direction) {
  if (!cell) co_return;
  co_await RemoveGemsDirectly(cell->Neighbour(direction), direction);
  if (cell) co_await DestroyGem(cell->CurrentGem(), Force::Yes);
}

Routine MainField::RemoveGemBlock(Ref<FieldCell> cell, int radius) {
  for (const CubePosition position : RingsAround(cell->Position, radius)) {
    const FieldCell* hit = GetCell(position);
    if (!hit || !hit->CurrentGem()) continue;
    co_await DestroyGem(hit->CurrentGem(), Force::Yes);
    co_await Seconds(DESTROY_GEM_TIME / 3);
  }
}

}  // namespace velmora
