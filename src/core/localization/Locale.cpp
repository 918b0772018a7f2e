#include "core/localization/Locale.h"

#include "core/localization/LocalizationManager.h"

namespace velmora::Locale {

LocalizationLanguage Current() { return LocalizationManager::Instance().CurrentLanguage; }

void Change(LocalizationLanguage language) {
  LocalizationManager::Instance().ChangeLocalizationLanguage(language);
}

std::string Get(const std::string& key) { return LocalizationManager::Instance().GetLocalizedText(key); }

std::string GetDefault(const std::string& key) {
  return LocalizationManager::Instance().GetLocalizedTextByDefault(key);
}

}  // namespace velmora::Locale
