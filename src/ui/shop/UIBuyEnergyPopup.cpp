/*
 * Runs the popup that sells an energy refill. OnInit fills in the texts, the price and the buy
 * button from the popup's data, and from then on Refresh runs on each change of the main data and
 * switches between the offer and the full state. A press on the button only confirms the popup;
 * nothing here adds the energy.
 */
#include "ui/shop/UIBuyEnergyPopup.h"

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizedText.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/widgets/UIMultyStateButton.h"

namespace velmora {

void UIBuyEnergyPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("title", title);
  fields.Required("descriptionText", descriptionText);
  fields.Required("buyButton", buyButton);
  fields.Required("closeButton", closeButton);
  fields.Required("adsTransform", adsTransform);
}

void UIBuyEnergyPopup::OnInit() {
  const auto& info = Data<BuyPopupInfo>();
  descriptionText->SetLocalizationKey(info.DescriptionKey);
  title->SetText(utf8::ToUpper(Locale::Get(info.TitleKey)));
  CancelOn(closeButton);
  // No promotion lowers the price of a refill.
  buyButton->Init(
      {.Value = info.Cost, .AutoCheckState = false, .Callback = {this, &UIBuyEnergyPopup::OnBuyButtonClick}});
  adsTransform->SetActive(StaticData::Data().Consts.IsShowAds);
  Refresh();
  // The energy may grow back while it is open, or another screen may fill it.
  MainData().OnMainDataChanged.Add(this, &UIBuyEnergyPopup::Refresh);
}

void UIBuyEnergyPopup::Refresh() {
  const bool isFull = IsEnergyFull();
  // The flag starts as false, which matches the offer that OnInit has just written, so the first
  // call changes nothing unless the energy is already full.
  if (isFull == isShownFull) return;
  isShownFull = isFull;
  descriptionText->SetLocalizationKey(isFull ? "max_energy" : Data<BuyPopupInfo>().DescriptionKey);
  buyButton->SetInteractable(!isFull);
}

void UIBuyEnergyPopup::OnBuyButtonClick() {
  if (IsEnergyFull()) return;
  // Has to be set before OnConfirm, since a handler of the confirmation may read it.
  IsAdsConfirm = false;
  OnConfirm();
}

// A count above the maximum is full too: with a maximum of 5, both 5 and 7 are full and 4 is not.
bool IsEnergyFull() { return MainData().EnergyCount() >= StaticData::Data().Consts.MaxEnergyCount; }

}  // namespace velmora
