/*
 * Shows a gift with its bonuses, and either its price or the mark that it is owned. `Init` keeps
 * the shared record and draws everything; `Refresh` redraws only what ownership changes, so the
 * bonuses are built once. A tap goes to the callback of the owner, which decides about payment.
 */
#include "girls/menu/UIGiftElement.h"

#include <algorithm>

#include "core/data/StaticConsts.h"
#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/widgets/Bounce.h"
#include "ui/widgets/Labels.h"
#include "ui/widgets/UIMultyStateButton.h"

namespace velmora {

void UIGifModifierElement::Describe(Fields& fields) {
  fields.Required("percentBonusText", percentBonusText);
  fields.Required("currencyBonusIcon", currencyBonusIcon);
  fields.Required("bonusTypeText", bonusTypeText);
}

void UIGifModifierElement::Init(const GiftModifierData& info) {
  percentBonusText->SetText(Locale::Get("gift_modifier_bonus_text", info.Value));
  currencyBonusIcon->SetSprite(StaticConsts::SOFT_CURRENCY_RES_ID);
  // Another type would keep the text of the template, so a new bonus type needs a line here.
  if (info.Type == GiftModifierType::Talk) bonusTypeText->SetText(Locale::Get("gift_modifier_talking_text"));
  if (info.Type == GiftModifierType::Date) bonusTypeText->SetText(Locale::Get("gift_modifier_dating_text"));
}

void UIGiftElement::Describe(Fields& fields) {
  fields.Required("icon", icon);
  fields.Required("title", title);
  fields.Required("buyCurrencyIcon", buyCurrencyIcon);
  fields.Required("buyCostValue", buyCostValue);
  fields.Required("ownedText", buyButtonOwnedText);
  fields.Required("ownedMark", ownedMark);
  fields.Required("modifiers", modifiersTransform);
  fields.Required("modifierTemplate", modifierTemplate);
  fields.Required("buyButton", buyButton);
}

void UIGiftElement::Init(std::shared_ptr<GiftStaticData> gift, BuyCallback onBuy) {
  info = std::move(gift);
  callback = std::move(onBuy);
  SetCheckedText(*title, Locale::Get(info->TitleKey));
  icon->SetSprite(info->IconResourceId);
  Refresh();
  SetModifiers();
}

void UIGiftElement::Refresh() {
  const bool isOwned = info->Owned;
  // No promotion halves what a gift costs, so the button does not say so either.
  buyButton->Init({.Value = info->CurrencyCostValue,
                   .AutoCheckState = false,
                   .BerryForceDisable = isOwned,
                   .Currency = info->CurrencyCostType,
                   .Callback = {this, &UIGiftElement::OnBuyButtonClick}});
  // Ownership alone decides what is shown and whether the button reacts. The price is not compared
  // with the wallet here, since the tap has to get through for the shop to be offered.
  buyButton->SetInteractable(!isOwned);
  buyCurrencyIcon->SetActive(!isOwned);
  buyCostValue->SetActive(!isOwned);
  buyButtonOwnedText->SetActive(isOwned);
  ownedMark->SetActive(isOwned);
}

void UIGiftElement::SetModifiers() {
  modifiersTransform->DestroyChildren();
  // Sorted as a copy, so that the shared record keeps its order. Bonuses of 10, 5 and 5 appear as
  // 5, 5 and 10, the equal ones in their original order.
  std::vector<GiftModifierData> byValue = info->Modifiers;
  std::ranges::stable_sort(byValue, {}, &GiftModifierData::Value);
  for (const GiftModifierData& modifier : byValue) {
    Instantiate<UIGifModifierElement>(modifierTemplate, *modifiersTransform)->Init(modifier);
  }
}

void UIGiftElement::OnBuyButtonClick() {
  callback(info);
  // Read after the callback, which may have changed the record. If the gift is not owned by the
  // time it returns, there is no bounce.
  if (info->Owned) Bounce(icon->GetNode());
}

}  // namespace velmora
