#include "core/localization/LocalizedText.h"

#include "core/localization/LocalizationManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"

namespace velmora {

void LocalizedText::Describe(Fields& fields) {
  fields("localizationKey", localizationKey);
  fields("Type", Type);
  fields("disableBestFit", disableBestFit);
  fields("checkJapan", checkJapan);
}

void LocalizedText::SetLocalizationKey(std::string key) {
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
  if (text && disableBestFit) LocalizationManager::Instance().DisableBestFit(*text);
  Refresh();
}

void LocalizedText::Refresh() {
  if (!localizationKey.empty()) SetLocalizationKey(localizationKey);
}

}  // namespace velmora
