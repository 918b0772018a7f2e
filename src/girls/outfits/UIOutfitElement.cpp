/*
 * Builds one wardrobe tile and turns a tap on it into a choice. `Init` binds the tile to one
 * outfit and draws the figure; a tap then reports that outfit through the callback. The tile does
 * not select itself: whoever receives the callback has to call `EnableSelection` or
 * `DisableSelection`, and the flag these set decides whether the next tap counts.
 */
#include "girls/outfits/UIOutfitElement.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/figure/UIGirl.h"
#include "girls/outfits/GirlLocker.h"
#include "server/NewServerManager.h"

namespace velmora {
namespace {

constexpr float FIGURE_SCALE = 0.25f;
constexpr int FIGURE_ORDER = 201;

}  // namespace

void UIOutfitElement::Describe(Fields& fields) {
  fields.Required("bgImage", bgImage);
  fields.Required("button", button);
  fields.Required("spawnPoint", spawnPoint);
  fields.Required("lockIcon", lockIcon);
  fields.Required("inactiveSprite", inactiveSprite);
  fields.Required("activeSprite", activeSprite);
}

void UIOutfitElement::Init(std::shared_ptr<GirlStaticData> girl, OutfitType type, ChoiceCallback onChosen) {
  button->OnClick.Replace(this, &UIOutfitElement::OnButtonClick);
  callback = std::move(onChosen);
  girlData = std::move(girl);
  OutfitData = FindBy(girlData->Outfits, &GirlOutfitInfo::Type, type);

  const Ref<UIGirl> figure =
      CreateGirlFigure(*spawnPoint, {.ScaleModifier = FIGURE_SCALE,
                                     .Girl = girlData,
                                     .SortingOrder = FIGURE_ORDER,
                                     .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                     .Outfit = type});
  const bool isLocked = !OutfitData->IsAvailable;
  // The figure can be missing, and then the lock icon alone marks the outfit.
  if (figure && isLocked) GirlLocker::Of(figure->GetNode()).Lock(true);
  lockIcon->SetActive(isLocked);
}

void UIOutfitElement::EnableSelection() {
  clicked = true;
  bgImage->SetSprite(activeSprite);
}

void UIOutfitElement::DisableSelection() {
  clicked = false;
  bgImage->SetSprite(inactiveSprite);
}

void UIOutfitElement::OnButtonClick() {
  if (clicked) return;
  if (OutfitData->IsAvailable) {
    // Stored before the callback runs, so the receiver finds the girl already wearing it.
    girlData->CurrentOutfit = OutfitData;
    Server().SaveOutfit(girlData->Id, OutfitData->Item->Id);
  }
  // A locked outfit is reported too, though nothing is stored, which lets the window preview it.
  callback(*OutfitData);
}

}  // namespace velmora
