// How the board follows the pointer from the press to the release.
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "match3/board/GemElement.h"
#include "match3/board/GemLooks.h"
#include "match3/board/MainField.h"
#include "match3/board/Scoring.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

/// From this length on the end of a chain stirs, to say that a super gem is near.
constexpr int STIRRING_CHAIN_LENGTH = 5;

}  // namespace

void MainField::SetState(GemElement& gem, GemState state) {
  gem.SetState(state);
  gem.Cell->SetState(state);
}

void MainField::TouchFirstGem(GemElement& gem) {
  // There is one pointer, so a drag that is still open lost its release to a popup that locked the board.
  if (touchMode == TouchFieldMode::Touching) ClearSelection();
  if (touchMode == TouchFieldMode::DestroyingGems || !gem.Info->IsInteractable) return;
  touchMode = TouchFieldMode::Touching;
  currentGem = gem;
  gem.Touch();
  OfferGemsFrom(gem);
  SetState(gem, GemState::Touched);
  linkedGems.push_back(gem);
}

/// Dims all but the chain, then lights the gems that may follow this one.
void MainField::OfferGemsFrom(GemElement& gem) {
  for (const Ref<FieldCell>& cell : cells) {
    const Ref<GemElement>& other = cell->CurrentGem();
    if (other && other->CurrentState != GemState::Touched) SetState(*other, GemState::Untouchable);
  }
  HighLightRelatedGems(*gem.Cell, gem.GemColor);
  currentGemColor = gem.GemColor;
}

void MainField::HighLightRelatedGems(const FieldCell& cell, GemColor color) {
  if (!cell.CurrentGem()) return;
  const bool isFromRainbow = cell.CurrentGem()->GemColor == GemColor::All;
  for (const Ref<FieldCell>& neighbour : cell.SubCells) {
    GemElement* gem = neighbour ? neighbour->CurrentGem().Get() : nullptr;
    if (!gem || !gem->Info->IsInteractable || neighbour->CurrentState == GemState::Touched) continue;
    if (gem->CurrentState == GemState::Touchable || gem->CurrentState == GemState::Touched) continue;
    const bool isRainbow = gem->GemColor == GemColor::All;
    if (gem->GemColor != color && !isFromRainbow && !isRainbow) continue;

    SetState(*gem, GemState::Touchable);
    // A rainbow gem at the edge of a group is offered, but what lies behind it is not yet.
    if (isFromRainbow || !isRainbow) HighLightRelatedGems(*neighbour, isFromRainbow ? GemColor::All : color);
  }
}

void MainField::LinkOrUnlinkGem(GemElement& gem) {
  if (!currentGem || std::ranges::count(currentGem->Cell->SubCells, gem.Cell) == 0) return;
  GemElement& last = *currentGem;

  if (last.PreviousGemElement == &gem) {
    gem.Touch();
    SetState(last, GemState::Touchable);
    last.UnLinkGem();
    if (last.Type() == GemType::PowerUpRainbowGem) OfferGemsFrom(gem);
    ChangeLinkedGemsCount(false);
    linkedGems.pop_back();
    currentGem = gem;
    if (gem.Type() != GemType::PowerUpRainbowGem) return;
  } else {
    if (gem.CurrentState == GemState::Touched) return;
    gem.Touch();
    SetState(gem, GemState::Touched);
    gem.LinkGem(last);
    currentGem = gem;
    linkedGems.push_back(gem);
    ChangeLinkedGemsCount(true);
  }
  if (gem.GemColor != currentGemColor) OfferGemsFrom(gem);
}

/// Moves the preview of the super gem to the new end of the chain. For a step back it runs while the gem that
/// leaves is still the last.
void MainField::ChangeLinkedGemsCount(bool increased) {
  // The player's first date makes no super gems.
  if (StaticData::Data().Profile.CurrentDateCount <= 0) return;
  GemElement& last = *linkedGems.back();
  GemElement& previous = *linkedGems.at(linkedGems.size() - 2);
  const int length = static_cast<int>(linkedGems.size()) - (increased ? 0 : 1);
  GemElement& end = increased ? last : previous;

  if (!increased) {
    last.ShowPlain(AnimationType::UsedWithGrowth);
  } else if (previous.Type() != GemType::Heart) {
    previous.ShowPlain(AnimationType::UsedWithLightStop);
  }
  if (increased && end.Type() == GemType::Heart) return;

  const bool stirs = length >= STIRRING_CHAIN_LENGTH;
  end.ShowSkin(PreviewSkin(length), stirs ? AnimationType::fly_away : AnimationType::UsedWithLightStop,
               stirs || increased);
  if (SuperGemFor(length) != GemType::None) end.ChangeGemScale(GemElement::PREVIEW_SCALE);
}

/// The skin of the gem that ends a chain of this length.
std::string MainField::PreviewSkin(int chainLength) const {
  int index = chainLength - 1;
  const GemElement& end = *linkedGems.at(index);
  // A rainbow gem takes the colour of what it follows.
  while (index > 0 && linkedGems[index]->GemColor == GemColor::All) --index;
  const GemColor color = linkedGems[index]->GemColor;
  const GemType superGem = SuperGemFor(chainLength);
  const bool showsSuperGem = superGem != GemType::None && IsPlainColor(color);
  return showsSuperGem ? SkinName(superGem, color) : SkinName(end.Type(), end.GemColor);
}

void MainField::UnTouchGem(GemElement& gem) {
  if (touchMode == TouchFieldMode::DestroyingGems) return;
  if (!gem.Info->IsInteractable) ShowPickUpTooltip(gem);
  touchMode = TouchFieldMode::NotTouching;
  destroyedGemsCount = 0;
  currentGem = nullptr;

  const bool isMove = std::ssize(linkedGems) >= MIN_CHAIN_LENGTH;
  for (const Ref<FieldCell>& cell : cells) {
    const Ref<GemElement>& other = cell->CurrentGem();
    if (!other || (isMove && other->IsLinked)) continue;
    SetState(*other, GemState::None);
    other->UnLinkGem();
  }
  if (isMove) {
    StartRoutine(DestroyLinkedGems());
    UnHighlightTutorialGems();
    EndFirstChainNote();
  } else {
    ClearSelection();
  }
}

void MainField::ShowPickUpTooltip(GemElement& gem) {
  match->SetInteractable(false);
  const std::string& key = gem.Info->DescriptionLocalizationKey;
  const std::string text =
      IsPointPickUp(gem.Type()) ? Locale::Get(key, PickUpScore(*gem.Info, Rules())) : Locale::Get(key);
  Tooltips().ShowTooltip(text, gem.GetNode(), {}, {}, {this, [this] { match->SetInteractable(true); }});
}

void MainField::ClearSelection() {
  for (const Ref<GemElement>& gem : std::exchange(linkedGems, {})) {
    if (!gem) continue;
    gem->UnLinkGem();
    gem->ShowPlain(AnimationType::UsedWithGrowth);
  }
  for (const Ref<FieldCell>& cell : cells) {
    cell->SetState(GemState::None);
    if (cell->CurrentGem()) cell->CurrentGem()->SetState(GemState::None);
  }
  currentGem = nullptr;
}

}  // namespace velmora
