/*
 * Fills the looks of a price button from one price record, then shows the look for the full or the
 * half price. Init stores the record first, because preparing the looks, handling clicks and
 * counting points all read it. The look is chosen before the points are shown, since their counter
 * belongs to the chosen look.
 */
#include "ui/widgets/UIMultyStateButton.h"

#include "core/Areas.h"
#include "core/data/Prices.h"
#include "core/data/StaticData.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace velmora {

void ButtonStateAssociator::Describe(Fields& fields) {
  fields.Required("state", State);
  fields.Required("target", Target);
  fields.Required("mainButton", MainButton);
  fields.Required("mainText", MainText);
  fields.Optional("discountText", DiscountText);
  fields.Optional("currencyIcon", CurrencyIcon);
  fields.Optional("discountCurrencyIcon", DiscountCurrencyIcon);
  fields.Optional("berryTransform", BerryTransform);
}

void UIMultyStateButton::Describe(Fields& fields) { fields.List("look", buttonStates); }

void UIMultyStateButton::Init(MultyStateButtonInfo newInfo) {
  info = std::move(newInfo);
  for (ButtonStateAssociator& look : buttonStates) Prepare(look);
  SetState(info.AutoCheckState && IsHalfPrice(info.Currency) ? ButtonState::PromoDiscount
                                                             : ButtonState::Default);
  ShowBerries();
}

void UIMultyStateButton::Prepare(ButtonStateAssociator& look) {
  // The callback is read from the record at the time of the tap, not copied here.
  look.MainButton->OnClick.Replace(this, [this] { info.Callback(); });
  for (const Ref<Image>& icon : {look.CurrencyIcon, look.DiscountCurrencyIcon}) {
    if (icon) icon->SetSprite(SpriteById(CurrencyIconId(info.Currency)));
  }
  const bool isHalved = look.State == ButtonState::PromoDiscount;
  // For a value of 100, the discount look shows HalfPrice(100) as the price and 100 as the old
  // price; the default look shows 100.
  look.MainText->SetText(ToText(isHalved ? HalfPrice(info.Value) : info.Value));
  if (isHalved && look.DiscountText) look.DiscountText->SetText(ToText(info.Value));
}

ButtonStateAssociator* UIMultyStateButton::FindLook(ButtonState state) {
  const auto found = std::ranges::find(buttonStates, state, &ButtonStateAssociator::State);
  // The pointer leads into the vector, so it holds only while the vector is not resized or
  // refilled.
  return found == buttonStates.end() ? nullptr : &*found;
}

void UIMultyStateButton::SetState(ButtonState state) {
  ButtonStateAssociator* shown = FindLook(state);
  if (!shown) return;
  currentState = shown;
  // Compares nodes rather than states, so that a node shared by two looks is not switched off by
  // the second.
  for (const ButtonStateAssociator& look : buttonStates) look.Target->SetActive(look.Target == shown->Target);
}

void UIMultyStateButton::SetInteractable(bool interactable) {
  // Hidden looks are set too, so a later change of look keeps the setting.
  for (const ButtonStateAssociator& look : buttonStates) look.MainButton->SetInteractable(interactable);
}

void UIMultyStateButton::ShowBerries() {
  // Counters from an earlier Init are hidden first, so each early return below leaves none
  // showing.
  for (const ButtonStateAssociator& look : buttonStates) {
    if (look.Berry) look.Berry->SetActive(false);
  }
  const StaticData& data = StaticData::Data();
  if (info.BerryForceDisable || info.Currency != CurrencyType::Hard ||
      !data.Profile.PuzzleEventData.IsRunning())
    return;
  if (!currentState || !currentState->BerryTransform) return;

  Ref<Node>& berry = currentState->Berry;
  // Created once for each look and reused by later calls.
  if (!berry) berry = Areas().Match.CreateBerryCounter(*currentState->BerryTransform);
  if (!berry) return;
  // Points follow the price paid: a value of 100 at 2 points each gives 200, or 100 at half price.
  const float share = currentState->State == ButtonState::PromoDiscount ? 0.5f : 1.f;
  berry->SetActive(true);
  Areas().Match.SetBerryCount(*berry,
                              static_cast<float>(info.Value) * data.PuzzleEventData.ScorePerHard * share);
}

}  // namespace velmora
