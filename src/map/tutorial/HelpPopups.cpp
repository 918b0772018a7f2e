/*
 * Wires up two help popups. In one, the buttons close it, and the confirming one also opens the
 * shop. In the other, each step reports its own tap to the popup, which then shows that step and
 * hides the rest.
 */
#include "map/tutorial/HelpPopups.h"

#include "core/data/StaticConsts.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/shop/Payment.h"
#include "ui/widgets/UIPageContainer.h"

namespace velmora {

void UIExtraTutorialPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("confirmButton", confirmButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("pageContainer", pageContainer);
}

void UIExtraTutorialPopup::OnInit() {
  pageContainer->Init();
  ConfirmOn(closeButton);
  ConfirmOn(shadowButton);
  // Unlike the two buttons above, this one makes a detour through the shop before it confirms.
  confirmButton->OnClick.Replace(this, &UIExtraTutorialPopup::OpenShop);
}

void UIExtraTutorialPopup::OpenShop() {
  ShowShopPopup(MenuButtonType::Sales, /*weight=*/2);
  OnConfirm();
}

void UITutorialStep::Describe(Fields& fields) {
  fields.Required("button", button);
  fields.Required("page", transform);
  fields.Required("dot", buttonImage);
}

void UITutorialStep::Init(Callback<UITutorialStep&> onClick) {
  // Hands itself to the callback, so the popup needs no index to know which step was tapped.
  button->OnClick.Replace(this, [this, onClick] { onClick(*this); });
}

void UITutorialStep::SetActive(bool isShown) {
  transform->SetActive(isShown);
  buttonImage->SetSprite(isShown ? StaticConsts::POINT_FULL : StaticConsts::POINT_EMPTY);
}

void UITutorialPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("steps", tutorialSteps);
  fields.Required("closeButton", closeButton);
}

void UITutorialPopup::OnInit() {
  CancelOn(closeButton);
  for (const Ref<UITutorialStep>& step : tutorialSteps) step->Init({this, &UITutorialPopup::ShowOnly});
  // Needs at least one step in the template, as `at(0)` throws on an empty list.
  ShowOnly(*tutorialSteps.at(0));
}

void UITutorialPopup::ShowOnly(UITutorialStep& shown) {
  // Compares addresses, so exactly the tapped step matches: a tap on the second of three gives
  // hidden, shown, hidden.
  for (const Ref<UITutorialStep>& step : tutorialSteps) step->SetActive(step == &shown);
}

}  // namespace velmora
