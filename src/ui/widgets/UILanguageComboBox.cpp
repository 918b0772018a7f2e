/*
 * Drives a picker that swaps between a collapsed view with one flag and an open view with the
 * choices. The main button opens it, and a tap on another language collapses it to that flag and
 * then changes the locale.
 */
#include "ui/widgets/UILanguageComboBox.h"

#include "core/Areas.h"
#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace velmora {

void UILanguageComboBox::Choice::Describe(Fields& fields) {
  fields.Required("language", language);
  fields.Required("button", button);
  flag = button->GetNode().Get<Image>();
}

void UILanguageComboBox::Describe(Fields& fields) {
  fields.Required("mainButton", mainButton);
  fields.Required("mainLangImage", mainLangImage);
  fields.Required("mainRect", mainRect);
  fields.Required("fullRect", fullRect);
  fields.List("choice", choices);
}

void UILanguageComboBox::Init() {
  Collapse(Locale::Current());
  mainButton->OnClick.Replace(this, &UILanguageComboBox::OnMainButtonClick);
  for (const Choice& choice : choices) {
    choice.button->OnClick.Replace(this,
                                   [this, language = choice.language] { OnLanguageButtonClick(language); });
  }
}

void UILanguageComboBox::RefreshMap() { Areas().MainMenu.Refresh(); }

void UILanguageComboBox::OnMainButtonClick() {
  PlaySound("tap_interface");
  // The tints are set anew at each opening, as the current language may have changed since the
  // last one.
  for (const Choice& choice : choices) {
    choice.flag->color = choice.language == Locale::Current() ? Color::White() : Color::Grey(0.5f);
  }
  mainRect->SetActive(false);
  fullRect->SetActive(true);
}

void UILanguageComboBox::OnLanguageButtonClick(LocalizationLanguage language) {
  PlaySound("tap_interface");
  // A tap on the current language makes its sound but leaves the list open.
  if (language == Locale::Current()) return;
  // The locale still holds the old language here, so the new one is passed in.
  Collapse(language);
  Locale::Change(language);
}

void UILanguageComboBox::Collapse(LocalizationLanguage shown) {
  for (const Choice& choice : choices) {
    // A language without a choice keeps the flag shown before.
    if (choice.language == shown) mainLangImage->SetSprite(choice.flag->GetSprite());
  }
  mainRect->SetActive(true);
  fullRect->SetActive(false);
}

}  // namespace velmora
