// What happens when the moves run out.
#include "match3/board/MainField.h"

namespace velmora {

void MainField::CheckEndOfGame() {
  if (match->TurnsLeft() > 0) return;
  match->SetInteractable(false);
  OnGameOver.Raise(false);
}

}  // namespace velmora
