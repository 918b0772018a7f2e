// How the board takes part in the tutorial.
#include "core/data/GirlRecords.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/GemElement.h"
#include "match3/board/GemTutorials.h"
#include "match3/board/MainField.h"

namespace velmora {

void MainField::FollowTutorial() {
  Tutorials().OnTutorialStageStarted.Replace(this, &MainField::OnTutorialStageStarted);
}

void MainField::OnTutorialStageStarted(const TutorialStage& stage) {
  if (stage.Id == TutorialStageType::Intro3 && !cells.empty()) StartRoutine(FindGemToHighlight());
}

/// Locks the board, but for one group of gems that the girl does not dislike.
Routine MainField::FindGemToHighlight() {
  if (!CanDrawGroup(girl->UnfavoriteGem)) co_return;
  match->SetInteractable(false);
  co_await initialFill;
  while (!FindGroup(girl->UnfavoriteGem)) {
    Rebuild();
    co_await PrepareGems();
  }
  HighlightRelatedTutorialGems(*FindGroup(girl->UnfavoriteGem));
}

void MainField::HighlightRelatedTutorialGems(const FieldCell& cell) {
  GemElement& gem = *cell.CurrentGem();
  gem.Highlight(TutorialType::Match3StartMatch, TUTORIAL_HIGHLIGHT_ORDER, true);
  for (const Ref<FieldCell>& neighbour : cell.SubCells) {
    GemElement* next = neighbour ? neighbour->CurrentGem().Get() : nullptr;
    if (!next || next->GemColor != gem.GemColor || next->CurrentState == GemState::Touchable) continue;
    SetState(*next, GemState::Touchable);
    HighlightRelatedTutorialGems(*neighbour);
  }
}

void MainField::UnHighlightTutorialGems() {
  for (const Ref<FieldCell>& cell : cells) {
    if (cell->CurrentGem()) cell->CurrentGem()->Highlight(false);
  }
}

void MainField::EndFirstChainNote() const {
  TutorialManager& tutorials = Tutorials();
  if (tutorials.IsStageShown() && tutorials.CurrentStage()->Id == TutorialStageType::Intro3)
    tutorials.NextTutorialStage();
}

void MainField::RequestChainTutorial(GemType lastType, GemColor lastColor) const {
  using enum TutorialType;
  Tutorials().StartTutorial(lastType == girl->FavoriteGem     ? Match3DestroyFavouriteGems
                            : lastType == girl->UnfavoriteGem ? Match3DestroyUnFavouriteGems
                            : lastColor == GemColor::Hearth   ? Match3DestroyHearts
                                                              : Match3DestroyBaseGems);
}

}  // namespace velmora
