/*
 * Runs the wardrobe screen: it fills the strip with tiles, dresses the large figure and switches
 * view mode. A tap on a tile arrives in `OnOutfitChosen`, which moves the selection and redresses
 * the figure. By then the tile has stored and saved an available outfit, so the window only
 * updates what is shown. The view button hides both control groups and starts the zoom and the
 * glow.
 */
#include "girls/outfits/UIOutfitWindow.h"

#include "core/localization/Locale.h"
#include "dialog/screen/UIDialogController.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "girls/figure/UIGirl.h"
#include "girls/outfits/GirlLocker.h"
#include "girls/outfits/OutfitOrder.h"
#include "girls/outfits/UIOutfitElement.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

constexpr int FIGURE_ORDER = 50;
/// The figure's scale on a screen of 9:16, and how far each unit of its scale sinks it.
constexpr float FIGURE_SCALE = 1.25f;
constexpr float FIGURE_SINK = 50;

constexpr float VIEW_ZOOM = 1.1f;
constexpr float ZOOM_SECONDS = 0.3f;
constexpr float GLOW_SIZE = 0.33f * 15;
constexpr float GLOW_SECONDS = 0.5f;

}  // namespace

void UIOutfitWindow::Describe(Fields& fields) {
  fields.Required("topGroup", topGroup);
  fields.Required("botGroup", botGroup);
  fields.Required("girl", girlTransform);
  fields.Required("strip", scrollRect);
  fields.Required("tileTemplate", tileTemplate);
  fields.Required("backButton", backButton);
  fields.Required("viewButton", viewButton);
  fields.Required("viewButtonIcon", viewButtonIcon);
  fields.Required("viewButtonTempSprite", viewButtonTempSprite);
  fields.Required("glow", glow);
  fields.Required("lockPart", lockPart);
  fields.Required("unlockText", unlockText);
}

void UIOutfitWindow::Init(std::shared_ptr<GirlStaticData> girl) {
  girlData = std::move(girl);
  backButton->OnClick.Replace(this, &UIOutfitWindow::ShowPreviousWindow);
  viewButton->OnClick.Replace(this, &UIOutfitWindow::OnViewButtonClick);
  if (girlData) SpawnGirlOutfits();
  // Read once the figure exists. Each zoom is worked out from this base and not from the current
  // scale, so quick repeated taps do not add up.
  if (girlSceneObject) initialGirlScale = girlSceneObject->LocalScale();
}

void UIOutfitWindow::ShowPreviousWindow() { UIManager::Instance().ShowWindow<UIDialogController>(); }

void UIOutfitWindow::SpawnGirlOutfits() {
  const OutfitType worn = girlData->WornOutfitType();
  for (const auto& outfit : SortOutfits(*girlData)) {
    const Ref<UIOutfitElement> tile = Instantiate<UIOutfitElement>(tileTemplate, scrollRect->Content());
    tile->Init(girlData, outfit->Type, {this, &UIOutfitWindow::OnOutfitChosen});
    outfit->IsAvailable && outfit->Type == worn ? tile->EnableSelection() : tile->DisableSelection();
    tiles.push_back(tile);
  }
  SpawnGirl(worn);
  // Comes after the loop because the position depends on the number of tiles.
  scrollRect->SetNormalizedPosition({OutfitStripPosition(static_cast<int>(tiles.size())), 0});
}

// A screen 1.2 times as tall as `MIN_HEIGHT` gives 1.5.
float UIOutfitWindow::ScaleModifier() { return FIGURE_SCALE * Screen::Size().y / Screen::MIN_HEIGHT; }

void UIOutfitWindow::SpawnGirl(OutfitType type) {
  UIGirl::UIGirlData look{.Girl = girlData,
                          .SortingOrder = FIGURE_ORDER,
                          .MaskInteraction = MaskInteraction::VisibleInsideMask,
                          .Outfit = type,
                          .StartIdleAnimation = true};
  // Later calls redress the same figure. The scale modifier and the position below are set for the
  // first one only.
  if (girlSceneObject) return girlSceneObject->Init(look);

  look.ScaleModifier = ScaleModifier();
  // At a scale of 1.25 the figure sinks by 62.5.
  girlTransform->SetAnchoredPosition({0, -FIGURE_SINK * look.ScaleModifier});
  girlSceneObject = CreateGirlFigure(*girlTransform, look);
}

void UIOutfitWindow::OnOutfitChosen(const GirlOutfitInfo& outfit) {
  const bool isLocked = !outfit.IsAvailable;
  viewButton->SetActive(!isLocked);
  lockPart->SetActive(isLocked);
  if (isLocked) unlockText->SetText(Locale::Get(outfit.UnlockConditionKey));

  // While a locked outfit is tried on no tile is selected, so that the worn one can be chosen again.
  for (const Ref<UIOutfitElement>& tile : tiles) {
    // Compares addresses, which works because a tile passes on the very record that it holds.
    !isLocked && tile->OutfitData.get() == &outfit ? tile->EnableSelection() : tile->DisableSelection();
  }
  SpawnGirl(outfit.Type);
  // Also called for an available outfit, to lift the silhouette left by a locked one.
  if (girlSceneObject) GirlLocker::Of(girlSceneObject->GetNode()).Lock(isLocked);
}

void UIOutfitWindow::OnViewButtonClick() {
  isViewButtonPressed = !isViewButtonPressed;
  // The icon shown now is stored as the next one to show, so a second press brings it back.
  viewButtonIcon->SetSprite(std::exchange(viewButtonTempSprite, viewButtonIcon->GetSprite()));
  topGroup->SetActive(!isViewButtonPressed);
  botGroup->SetActive(!isViewButtonPressed);
  AnimateGlow();

  if (!girlSceneObject) return;
  Node& figure = girlSceneObject->GetNode();
  // Ends a zoom still under way, so that two tweens do not drive the same scale.
  tween::KillAll(figure);
  tween::Scale(figure, initialGirlScale * (isViewButtonPressed ? VIEW_ZOOM : 1), ZOOM_SECONDS);
}

// Grows the halo from 0 to `GLOW_SIZE` on entering view mode and shrinks it back on leaving. It
// relies on `isViewButtonPressed` having been flipped already.
void UIOutfitWindow::AnimateGlow() {
  Node& halo = *glow;
  const float from = isViewButtonPressed ? 0 : GLOW_SIZE;
  tween::KillAll(halo);
  halo.SetScale(from);
  halo.SetActive(true);
  tween::Scale(halo, GLOW_SIZE - from, GLOW_SECONDS).OnComplete(this, [this] {
    // The halo has to stay visible while it shrinks, so it is hidden only when the tween is done.
    glow->SetActive(isViewButtonPressed);
  });
}

}  // namespace velmora
