/*
 * Keeps one board cell's state, gem and background in step. Both SetCurrentGem and SetState end in
 * UpdateCellBackground, which hides the sprite under a pick-up.
 */
#include "match3/board/FieldCell.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"
#include "match3/board/GemElement.h"

namespace velmora {

void FieldCell::Describe(Fields& fields) {
  fields.Required("size", Size);
  fields.Required("sprite", sprite);
  fields.Required("complimentSprite", complimentSprite);
}

void FieldCell::Init(CellKey key) {
  Key = key;
  Position = CubePositionOf(key);
  // The neighbours are cleared here, so they have to be linked after Init.
  SubCells = {};
  SetState(GemState::None);
  SetComplimentState(false);
}

void FieldCell::SetCurrentGem(Ref<GemElement> gem) {
  currentGem = std::move(gem);
  UpdateCellBackground();
}

void FieldCell::SetState(GemState state) {
  CurrentState = state;
  // Shown first, then perhaps hidden again below, as an empty cell leaves the sprite untouched
  // there.
  sprite->SetActive(true);
  sprite->color = state == GemState::Untouchable ? Color::Grey(0.5f) : Color::White();
  UpdateCellBackground();
}

void FieldCell::SetComplimentState(bool active) {
  IsComplimentActive = active;
  complimentSprite->SetActive(active);
}

void FieldCell::UpdateCellBackground() {
  if (currentGem) sprite->SetActive(!IsPickUp(currentGem->Type()));
}

}  // namespace velmora
