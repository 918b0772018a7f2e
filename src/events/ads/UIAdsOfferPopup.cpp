/*
 * Fills the popup for one of two offers and reports which button was tapped. OnInit copies the
 * opener's data, shows the panel for its type, and only then writes the description whose key that
 * panel has chosen. Both panels wire their buttons through OfferChoice, so each tap ends in
 * Choose, which answers the opener once and closes the popup.
 */
#include "events/ads/UIAdsOfferPopup.h"

#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/Console.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "girls/figure/UIGirl.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

constexpr int DEFAULT_GIRL_ID = 4;
constexpr float FIGURE_SCALE = 0.75f;
// Used for the caption alone. The popup credits nothing, so the number has to agree with what the
// opener's side gives.
constexpr int REFILLED_GIRL_ENERGY = 10;

std::string Caption(const std::string& key, int amount) {
  // A text of "Take" with the amount 10 becomes "TAKE 10".
  return utf8::ToUpper(Format("{0} {1}", Locale::Get(key), amount));
}

}  // namespace

void UIAdsOfferPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("title", title);
  fields.Required("descriptionText", descriptionText);
  fields.Required("visitGirlGirlTransform", visitGirlGirlTransform);
  fields.Required("closeButton", closeButton);
  fields.Required("refillEnergyPanel", refillEnergyPanel);
  fields.Required("adGirlEnergyButton", adGirlEnergyButton);
  fields.Required("standartGirlEnergyButton", standartGirlEnergyButton);
  fields.Required("buyGiveTextCalendar", buyGiveTextCalendar);
  fields.Required("buyTakeTextCalendar", buyTakeTextCalendar);
  fields.Required("calendarPanel", calendarPanel);
  fields.Required("adCalendarButton", adCalendarButton);
  fields.Required("standartCalendarButton", standartCalendarButton);
}

void UIAdsOfferPopup::OnInit() {
  info = Data<AdsOfferPopupInfo>();
  // Both panels are hidden first, whatever state the template left them in, so that only the one
  // for the type shows.
  calendarPanel->SetActive(false);
  refillEnergyPanel->SetActive(false);
  if (info.Type == AdsOfferPopupType::RefillGirlEnergy) ShowEnergyPanel();
  if (info.Type == AdsOfferPopupType::CalendarReward) ShowCalendarPanel();
  // Has to follow the panels, since they set descriptionKey. Before them it still holds its
  // initial "error_title".
  SetCheckedText(*descriptionText, Locale::Get(descriptionKey));
  title->SetText(utf8::ToUpper(Locale::Get("attention_title")));
  CancelOn(closeButton);
}

void UIAdsOfferPopup::ShowEnergyPanel() {
  descriptionKey = "ads_offer_popup_girl_energy_description";
  OfferChoice(*standartGirlEnergyButton, *adGirlEnergyButton);
  // The energy offer does without a figure when no girl was given, while the calendar's falls back
  // on the default one.
  if (info.SelectedGirl) {
    SetUpGirlData();
  } else {
    Console::Info("UIAdsOfferPopup - SetUpPanel - info.SelectedGirl is null");
  }
  refillEnergyPanel->SetActive(true);
  // Both texts belong to the energy offer, whatever their names say.
  buyGiveTextCalendar->SetText(
      Caption("ads_offer_popup_girl_energy_pay_button_giive", StaticConsts::REFILL_GIRL_ENERGY_PRICE));
  buyTakeTextCalendar->SetText(Caption("ads_offer_popup_girl_energy_buttons_take", REFILLED_GIRL_ENERGY));
}

void UIAdsOfferPopup::ShowCalendarPanel() {
  descriptionKey = "ads_offer_popup_calendar_description";
  OfferChoice(*standartCalendarButton, *adCalendarButton);
  SetUpGirlData();
  calendarPanel->SetActive(true);
}

void UIAdsOfferPopup::SetUpGirlData() {
  const auto girl =
      info.SelectedGirl ? info.SelectedGirl : FindById(StaticData::Data().Girls, DEFAULT_GIRL_ID);
  // Reached when no girl was given and the records have none with the default id either.
  if (!girl) throw std::logic_error("The offer has no girl to show");
  CreateGirlFigure(*visitGirlGirlTransform, {.ScaleModifier = FIGURE_SCALE,
                                             .Girl = girl,
                                             .SortingOrder = GirlOrder(),
                                             .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                             .Outfit = girl->WornOutfitType()});
}

void UIAdsOfferPopup::OfferChoice(Button& plainButton, Button& adButton) {
  plainButton.OnClick.Add(this, [this] { Choose(false); });
  adButton.OnClick.Add(this, [this] { Choose(true); });
}

void UIAdsOfferPopup::Choose(bool isAd) {
  // An empty callback means that the choice was already reported, or that the opener set none. In
  // both cases the tap does nothing, and the popup stays as it is.
  if (!info.callback) return;
  // The stored callback is emptied before it is called, so a second tap, even one that comes
  // during the call, cannot report again.
  std::exchange(info.callback, {})(isAd);
  OnCancel();
}

}  // namespace velmora
