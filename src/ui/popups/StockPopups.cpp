/*
 * Fills the stock popups from the argument that their opener passed. Each derived OnInit first
 * runs the one of UIMessagePopup, which wires the buttons, and then reads its data and sets the
 * texts; the Describe overrides call their base in the same way, to bind the shared fields. Most
 * texts are looked up by key, while UIStandartPopup takes finished ones.
 */
#include "ui/popups/StockPopups.h"

#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/widgets/Labels.h"

namespace velmora {

void UIMessagePopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("title", title);
  fields.Required("descriptionText", descriptionText);
  fields.Required("confirmButton", confirmButton);
  fields.Required("closeButton", closeButton);
  fields.Optional("cancelButton", cancelButton);
}

void UIMessagePopup::OnInit() {
  ConfirmOn(confirmButton);
  CancelOn(closeButton);
  // Templates without this button are fine here, as CancelOn skips an empty reference.
  CancelOn(cancelButton);
}

void UIMessagePopup::ShowNotice(const std::string& titleKey, const std::string& description) {
  title->SetText(utf8::ToUpper(Locale::Get(titleKey)));
  SetCheckedText(*descriptionText, description);
}

void UIInformPopup::Describe(Fields& fields) {
  UIMessagePopup::Describe(fields);
  fields.Required("icon", icon);
}

void UIInformPopup::OnInit() {
  UIMessagePopup::OnInit();
  const auto& info = Data<InformPopupInfo>();
  // A finished description wins, and the key is then not looked up at all.
  ShowNotice(info.TitleKey, info.Description.empty() ? Locale::Get(info.DescriptionKey) : info.Description);
  // Without an id the template's own sprite stays.
  if (!info.IconId.empty()) icon->SetSprite(SpriteById(info.IconId));
  // Set during OnInit, so the button is already marked as spending when the popup is first shown.
  confirmButton->SetSpends(info.IsPurchase);
}

void UITechnicalWorksPopup::OnInit() {
  UIMessagePopup::OnInit();
  const auto& info = Data<TechWorksPopupInfo>();
  ShowNotice(info.TitleKey, Locale::Get(info.DescriptionKey));
}

void UIResetPopup::Describe(Fields& fields) {
  UIMessagePopup::Describe(fields);
  fields.Required("yesButtonText", yesButtonText);
}

void UIResetPopup::OnInit() {
  constexpr int SAFETY_SECONDS = 5;
  UIMessagePopup::OnInit();
  const auto& info = Data<ResetPopupInfo>();
  SetCheckedText(*title, Locale::Get(info.TitleKey));
  SetCheckedText(*descriptionText, Locale::Get(info.DescriptionKey));
  SetCheckedText(*yesButtonText, utf8::ToUpper(Locale::Get("yes")));

  // A timer rather than a routine, so that it runs on while another popup hides this one.
  confirmButton->SetInteractable(false);
  // ShowCount gets 4, 3, 2, 1 and 0, one second apart: after 1 second the label ends in (4), after
  // 4 seconds in (1), and after 5 seconds the number is gone and the button responds.
  for (int second = 1; second <= SAFETY_SECONDS; ++second) {
    tween::After(static_cast<float>(second), this, [this, second] { ShowCount(SAFETY_SECONDS - second); });
  }
}

// Builds the whole label anew each time, so that the numbers do not pile up behind the word.
void UIResetPopup::ShowCount(int secondsLeft) {
  yesButtonText->SetText(utf8::ToUpper(Locale::Get("yes")) +
                         (secondsLeft > 0 ? Format(" ({0})", secondsLeft) : ""));
  confirmButton->SetInteractable(secondsLeft == 0);
}

void UIStandartPopup::Describe(Fields& fields) {
  UIMessagePopup::Describe(fields);
  fields.Required("confirmText", confirmText);
  fields.Required("cancelText", cancelText);
}

void UIStandartPopup::OnInit() {
  UIMessagePopup::OnInit();
  const auto& info = Data<StandartPopupInfo>();
  title->SetText(info.TitleText);
  descriptionText->SetText(info.DescriptionText);
  confirmText->SetText(info.ConfirmButtonText);
  cancelText->SetText(info.CancelButtonText);
  // The template has to hold a cancel button even for the single-button type, which is also the
  // default: it is hidden here, not left out. The close button stays and cancels in both types.
  cancelButton->SetActive(info.Type == StandartPopupType::DoubleButton);
}

void UINotEnoughCrystallsPopup::OnInit() {
  UIMessagePopup::OnInit();
  // The argument has to be exactly an int; another integer type would throw. The title stays the
  // template's.
  SetCheckedText(*descriptionText, Locale::Get("not_enough_crystalls_description", Data<int>()));
}

void UINotEnoughResourcesPopup::OnInit() {
  UIMessagePopup::OnInit();
  // Inside this class, Data names the nested struct and not the accessor of UIBasePopup, which is
  // why the pointer form is used with it.
  const auto* info = DataIf<Data>();
  if (!info) return;
  SetCheckedText(*descriptionText, Locale::Get(info->description_key, info->count));
  SetCheckedText(*title, Locale::Get(info->title_key));
}

}  // namespace velmora
