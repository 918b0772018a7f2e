/*
 * Presents one tutorial stage and destroys its own node when that stage ends. Init has to come
 * first, since the other methods read the stage that it stores. Speech goes round in a loop:
 * OnCompletePrinting schedules SpeakLine, which prints one line and passes OnCompletePrinting as
 * its callback, until the keys run out and Advance is called.
 */
#include "map/tutorial/UITutorialStepView.h"

#include "core/data/DialogDatabase.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "dialog/bubble/UIReplicaElement.h"
#include "engine/draw/FigureMask.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/figure/UIGirl.h"
#include "map/tutorial/TutorialManager.h"

namespace velmora {
namespace {

// The mask's two orders enclose the guide's, 540 < 550 < 551, and the guide is drawn only inside
// the mask. Change the three together.
constexpr int GUIDE_ORDER = 550;
constexpr int MASK_BACK_ORDER = 540;
constexpr int MASK_FRONT_ORDER = 551;

}  // namespace

void UITutorialStepView::Describe(Fields& fields) {
  fields.Optional("mask", mask);
  fields.Optional("replica", replica);
  fields.Optional("girlTransform", girlTransform);
  fields.Optional("text", text);
  fields.Optional("icon", icon);
  fields.Optional("button", button);
}

void UITutorialStepView::Init(std::shared_ptr<const TutorialStage> shownStage) {
  SetActive(false);
  stage = std::move(shownStage);
  const std::vector<std::string>& keys = stage->tutorialLocalizationKeys;
  if (text && !keys.empty()) text->SetText(Locale::Get(keys.front()));
  if (button) button->OnClick.Replace(this, &UITutorialStepView::Advance);
  if (replica) replica->SetActive(false);
  Tutorials().OnTutorialStageEnded.Replace(this, &UITutorialStepView::OnStageEnded);
  SetActive(true);
  ShowGuide();
  // Without keys the speech must not start: index 0 would already be past the end, and a Step
  // stage would finish as soon as it was shown.
  if (replica && !keys.empty()) OnCompletePrinting();
}

void UITutorialStepView::ShowSubject(std::string_view iconId, const std::string& name) {
  if (icon) icon->SetSprite(iconId);
  const std::vector<std::string>& keys = stage->tutorialLocalizationKeys;
  if (text && !keys.empty() && !name.empty()) text->SetText(Locale::Get(keys.front(), name));
}

void UITutorialStepView::ShowGuide() {
  if (guide) guide->GetNode().Destroy();
  const auto girl = FindById(StaticData::Data().Girls, TUTORIAL_GUIDE_ID);
  if (!girlTransform || !girl) return;
  guide = CreateGirlFigure(*girlTransform, {.Girl = girl,
                                            .SortingOrder = GUIDE_ORDER,
                                            .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                            .Outfit = girl->WornOutfitType()});
  if (mask) {
    mask->backOrder = MASK_BACK_ORDER;
    mask->frontOrder = MASK_FRONT_ORDER;
  }
}

void UITutorialStepView::OnCompletePrinting() {
  // With two keys, index 0 waits for textAppearOffset, index 1 has no delay, and index 2 equals
  // the size and so ends the speech.
  if (currentTutorialText >= stage->tutorialLocalizationKeys.size()) return Advance();
  const float delay = currentTutorialText == 0 ? stage->textAppearOffset : 0;
  tween::After(delay, this, &UITutorialStepView::SpeakLine).InRealTime();
}

void UITutorialStepView::SpeakLine() {
  // The index moves on before the result is checked, so a key without a line is skipped and not
  // looked up again.
  const auto line = DialogDatabase::Data().GetReplic(stage->tutorialLocalizationKeys[currentTutorialText++]);
  if (!line) return OnCompletePrinting();
  replica->StartPrinting(*line, {.fullCompleteCallback = {this, &UITutorialStepView::OnCompletePrinting}});
}

void UITutorialStepView::Advance() {
  // The end of the speech and a tap on the button both lead here. A view that is already doomed
  // must not advance, or it could skip the stage that follows its own.
  if (stage->CompleteType == TutorialStageCompleteType::Step && !GetNode().IsDoomed()) {
    Tutorials().NextTutorialStage();
  }
}

void UITutorialStepView::OnStageEnded(const TutorialStage& ended) {
  if (ended.Id == stage->Id) GetNode().Destroy();
}

}  // namespace velmora
