// How the board takes part in the tutorial.
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"

namespace velmora {

void MainField::FollowTutorial() {}

bool MainField::IsTutorialActive() { return false; }

void MainField::UnHighlightTutorialGems() {
  for (const Ref<FieldCell>& cell : cells) {
    if (cell->CurrentGem()) cell->CurrentGem()->Highlight(false);
  }
}

void MainField::RequestChainTutorial(GemType, GemColor) const {}

void MainField::RequestGemTutorial(GemType) {}

}  // namespace velmora
