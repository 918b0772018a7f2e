/*
 * Lights up its node for the tutorial stage that it is bound to, and puts the node back when that
 * stage ends. Init subscribes to the tutorial manager, whose events then drive OnStageStarted and
 * OnStageEnded, while the trigger button leads back to the manager to ask for the next stage.
 * isLit joins the two halves, so that an end without a lit start changes nothing.
 */
#include "map/tutorial/UITutorialElement.h"

#include "engine/input/PointerHandler.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "map/tutorial/TutorialManager.h"

namespace velmora {
namespace {

/// Keeps drags and the wheel from the list that a lit node lies in. A target that was scrolled out of view
/// could never be brought back, since the shade takes all other input.
class ScrollStop : public Component, public PointerHandler {
  void OnBeginDrag(const PointerEvent&) override {}
  void OnWheel(const PointerEvent&) override {}
};

}  // namespace

void UITutorialElement::Describe(Fields& fields) {
  fields.Optional("stage", tutorialStageType);
  fields.Optional("highlight", highlight);
  fields.Optional("order", canvasSortingOrder);
  fields.Optional("nextOrder", canvasNextSortingOrder);
  fields.Optional("triggerButton", triggerButton);
  fields.Optional("handOffset", handOffset);
}

void UITutorialElement::OnCreate() {
  if (tutorialStageType != TutorialStageType::None) Init(TutorialStageType::None);
}

void UITutorialElement::Init(TutorialStageType type, bool reinit) {
  if (reinit) isInited = false;
  TutorialManager& tutorials = Tutorials();
  if (isInited || tutorials.IsTutorialFullComplete()) return;

  if (type != TutorialStageType::None) tutorialStageType = type;
  tutorials.OnTutorialStageStarted.Replace(this, &UITutorialElement::OnStageStarted);
  tutorials.OnTutorialStageEnded.Replace(this, &UITutorialElement::OnStageEnded);
  tutorials.OnTutorialFullComplete.Replace(this, &UITutorialElement::Unsubscribe);

  // One that is bound again while it is lit must not take the raised order for its own.
  if (!isLit) oldSortingOrder = GetNode().sortingOrder;
  if (highlight) highlight->SetActive(false);
  // An element that is bound in the middle of a stage has missed the start event, so it gets the
  // current stage here. This comes after the old order is saved and the highlight is off, because
  // a matching stage changes both.
  if (tutorials.IsStageShown()) OnStageStarted(*tutorials.CurrentStage());
  isInited = true;
}

void UITutorialElement::Unsubscribe() {
  Tutorials().OnTutorialStageStarted.Remove(this);
  Tutorials().OnTutorialStageEnded.Remove(this);
  Tutorials().OnTutorialFullComplete.Remove(this);
}

void UITutorialElement::OnStageStarted(const TutorialStage& stage) {
  // Being enabled counts only at the start. One that is disabled while lit is still put back by
  // OnStageEnded, which asks isLit instead.
  if (stage.Id != tutorialStageType || !IsEnabled()) return;
  isLit = true;
  if (triggerButton) triggerButton->OnClick.Replace(this, &UITutorialElement::OnTrigger);
  GetNode().sortingOrder = canvasSortingOrder;
  if (highlight) highlight->SetActive(true);
  if (!scrollStop && GetNode().GetAbove<ScrollView>()) scrollStop = GetNode().Add<ScrollStop>();
  RemoveHand();
  if (stage.IsHandNeeded) hand = Tutorials().SpawnHand(GetNode(), handOffset);
}

void UITutorialElement::OnTrigger() {
  RemoveHand();
  Tutorials().NextTutorialStage();
}

void UITutorialElement::OnStageEnded(const TutorialStage& stage) {
  if (stage.Id != tutorialStageType || !std::exchange(isLit, false)) return;
  if (highlight) highlight->SetActive(false);
  if (const Ref<Component> stop = std::exchange(scrollStop, {})) stop->RemoveFromNode();
  // With an order of its own of 10, the node is left at 20 when canvasNextSortingOrder is 20, and
  // at 10 when that is 0 or -1. A node that had no order ends without one in either case.
  if (oldSortingOrder) {
    GetNode().sortingOrder = canvasNextSortingOrder > 0 ? canvasNextSortingOrder : *oldSortingOrder;
  } else {
    GetNode().sortingOrder.reset();
    RemoveHand();
  }
}

void UITutorialElement::RemoveHand() {
  if (const Ref<Node> shown = std::exchange(hand, {})) shown->Destroy();
}

}  // namespace velmora
