/*
 * Keeps a label in the current language. OnCreate finds the text and subscribes to language
 * changes, OnEnable settles best fit and writes the wording, and each change of language writes it
 * again through Refresh.
 */
#include "core/localization/LocalizedText.h"

#include "core/localization/LocalizationManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"

namespace velmora {

void LocalizationManager::HieroglyphCheck(Text& textObj) const {
  // Before Init there is no table, and the text's best fit is left alone.
  if (localization) textObj.SetBestFit(!HieroglyphCheck());
}

void LocalizationManager::DisableBestFit(Text& textObj) const {
  if (CurrentLanguage == LocalizationLanguage::English) textObj.SetBestFit(false);
}

void LocalizedText::Describe(Fields& fields) {
  // The short form, <text key="...">, leaves best fit as the text has it, so that it fits in every language.
  if (fields.Optional("key", localizationKey)) checkJapan = false;
  fields.Optional("localizationKey", localizationKey);
  fields.Optional("case", Type);
  fields.Optional("disableBestFit", disableBestFit);
  // Read after the short form, so a template that gives both can turn the check on again.
  fields.Optional("checkJapan", checkJapan);
}

void LocalizedText::SetLocalizationKey(std::string key) {
  // The key is kept even while there is no text, and OnEnable shows it later.
  localizationKey = std::move(key);
  if (!text) return;
  const std::string shown = Locale::Get(localizationKey);
  switch (Type) {
    case LocalizedTextType::None: return text->SetText(shown);
    case LocalizedTextType::UpperCase: return text->SetText(utf8::ToUpper(shown));
    case LocalizedTextType::LowerCase: return text->SetText(utf8::ToLower(shown));
  }
}

void LocalizedText::OnCreate() {
  text = GetNode().Get<Text>();
  LocalizationManager::Instance().OnLocalizationLanguageChanged.Add(this, &LocalizedText::Refresh);
}

void LocalizedText::OnEnable() {
  if (!text) text = GetNode().Get<Text>();
  if (text && checkJapan) LocalizationManager::Instance().HieroglyphCheck(*text);
  // This must follow the check above, which turns best fit on for English and would undo it.
  if (text && disableBestFit) LocalizationManager::Instance().DisableBestFit(*text);
  Refresh();
}

void LocalizedText::Refresh() {
  // An empty key leaves the text's own wording. The parameter is taken by value, so the member is
  // copied before it is assigned to itself.
  if (!localizationKey.empty()) SetLocalizationKey(localizationKey);
}

}  // namespace velmora
