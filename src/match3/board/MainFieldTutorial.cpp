// How the board takes part in the tutorial.
#include <map>

#include "core/data/GirlRecords.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "map/tutorial/TutorialManager.h"
#include "map/tutorial/UITutorialStepView.h"
#include "match3/board/FieldCell.h"
#include "match3/board/GemElement.h"
#include "match3/board/GemKinds.h"
#include "match3/board/GemLooks.h"
#include "match3/board/GemTutorials.h"
#include "match3/board/MainField.h"

namespace velmora {

void MainField::FollowTutorial() {
  Tutorials().OnTutorialStageStarted.Replace(this, &MainField::OnTutorialStageStarted);
}

void MainField::OnTutorialStageStarted(const TutorialStage& stage) {
  // The highlight is skipped when the board has no cells yet, as there would be no group to look
  // for. The notes need no such test: with no cells, ShowChainInNote falls back on lastChainGem.
  if (stage.Id == TutorialStageType::Intro3 && !cells.empty()) StartRoutine(FindGemToHighlight());
  if (stage.Id == TutorialStageType::DestroyFavoriteGem) ShowFavouriteInNote();
  if (stage.Id == TutorialStageType::DestroyBaseGem) ShowChainInNote();
}

void MainField::ShowFavouriteInNote() const {
  const Ref<UITutorialStepView> note = Tutorials().CurrentView();
  const auto gem = FindBy(StaticData::Data().Gems, &Gem::Type, girl->FavoriteGem);
  const std::string colour = ColourNameKey(girl->FavoriteGem);
  // The colour key is tested before it is looked up, so a gem without a colour name leaves the
  // note as it was.
  if (note && gem && !colour.empty()) note->ShowSubject(gem->IconResourceId, Locale::Get(colour));
}

// Prefers the gem of the last chain while one is still on the board, and otherwise takes the most
// common colour gem. If lastChainGem is gone and the board has 9 gems of one colour and 14 of
// another, the second is shown. On a tie, the lower GemType wins, because the map is sorted and
// max_element keeps the first maximum.
void MainField::ShowChainInNote() const {
  std::map<GemType, int> onBoard;
  for (const Ref<FieldCell>& cell : cells) {
    const GemElement* gem = cell->CurrentGem().Get();
    if (gem && IsColorGem(gem->Type())) ++onBoard[gem->Type()];
  }
  GemType shown = lastChainGem;
  // The result of max_element is dereferenced at once, so the map must not be empty here.
  if (!onBoard.contains(shown) && !onBoard.empty())
    shown = std::ranges::max_element(onBoard, {}, [](const auto& entry) { return entry.second; })->first;
  const Ref<UITutorialStepView> note = Tutorials().CurrentView();
  const auto gem = FindBy(StaticData::Data().Gems, &Gem::Type, shown);
  if (note && gem) note->ShowSubject(gem->IconResourceId);
}

/// Locks the board, but for one group of gems that the girl does not dislike.
Routine MainField::FindGemToHighlight() {
  // Tested before the lock, so a board that fails it keeps its state and never enters the loop
  // below, which ends only when a group is found.
  if (!CanDrawGroup(girl->UnfavoriteGem)) co_return;
  match->SetInteractable(false);
  // Input is already locked during this wait, and the search starts only when the first fill is
  // over.
  co_await initialFill;
  while (!FindGroup(girl->UnfavoriteGem)) {
    Rebuild();
    co_await PrepareGems();
  }
  HighlightRelatedTutorialGems(*FindGroup(girl->UnfavoriteGem));
}

// Walks through touching gems of one colour by calling itself. The cell must hold a gem, as it is
// dereferenced untested.
void MainField::HighlightRelatedTutorialGems(const FieldCell& cell) {
  GemElement& gem = *cell.CurrentGem();
  gem.Highlight(TutorialType::Match3StartMatch, TUTORIAL_HIGHLIGHT_ORDER, true);
  for (const Ref<FieldCell>& neighbour : cell.SubCells) {
    GemElement* next = neighbour ? neighbour->CurrentGem().Get() : nullptr;
    if (!next || next->GemColor != gem.GemColor || next->CurrentState == GemState::Touchable) continue;
    // Touchable doubles as the mark of a visited gem. It must be set before the call below, or two
    // neighbours of one colour would call each other without end.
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
  // Only Intro3 is moved on, so a chain played during another stage does not skip that stage.
  if (tutorials.IsStageShown() && tutorials.CurrentStage()->Id == TutorialStageType::Intro3)
    tutorials.NextTutorialStage();
}

void MainField::RequestChainTutorial(GemType lastType, GemColor lastColor) {
  using enum TutorialType;
  // A bomb or a rainbow gem at its end carries the chain's colour; the colour gems are numbered alike.
  lastChainGem = IsColorGem(lastType)      ? lastType
                 : IsPlainColor(lastColor) ? GemType(lastColor)
                                           : GemType::None;
  // lastChainGem must be set before this call, because a stage that starts may read it through
  // ShowChainInNote. The first match wins: the girl's taste goes before the heart colour.
  Tutorials().StartTutorial(lastType == girl->FavoriteGem     ? Match3DestroyFavouriteGems
                            : lastType == girl->UnfavoriteGem ? Match3DestroyUnFavouriteGems
                            : lastColor == GemColor::Hearth   ? Match3DestroyHearts
                                                              : Match3DestroyBaseGems);
}

}  // namespace velmora
