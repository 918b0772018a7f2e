/*
 * Forwards to the one LocalizationManager, which holds the language and the texts; only GetAmount
 * adds logic, the choice of a word form.
 */
#include "core/localization/Locale.h"

#include "core/localization/LocalizationManager.h"

namespace velmora::Locale {

LocalizationLanguage Current() { return LocalizationManager::Instance().CurrentLanguage; }

void Change(LocalizationLanguage language) {
  LocalizationManager::Instance().ChangeLocalizationLanguage(language);
}

std::string Get(const std::string& key) { return LocalizationManager::Instance().GetLocalizedText(key); }

std::string GetAmount(const std::string& key, long long amount) {
  const LocalizationManager& manager = LocalizationManager::Instance();
  // The sign is dropped before the last two digits are taken: -121 gives 21, so units is 1.
  const long long tens = amount < 0 ? -amount % 100 : amount % 100;
  const long long units = tens % 10;
  const char* form = "";
  if (manager.CurrentLanguage == LocalizationLanguage::English) {
    if (amount == 1) form = "_one";
  } else if (manager.CurrentLanguage == LocalizationLanguage::Russian) {
    // In Russian 11 to 14 take the key's own text despite their last digit: 12 and 112 do, while
    // 22 takes "_few".
    const bool isTeen = tens >= 11 && tens <= 14;
    if (units == 1 && !isTeen) form = "_one";
    if (units >= 2 && units <= 4 && !isTeen) form = "_few";
  }
  const std::string formKey = key + form;
  // GetLocalizedText would fall back to the English form, so the form is used only if the current
  // language has it.
  const bool hasForm = *form && manager.HasText(formKey, manager.CurrentLanguage);
  return Format(manager.GetLocalizedText(hasForm ? formKey : key), amount);
}

std::string GetDefault(const std::string& key) {
  return LocalizationManager::Instance().GetLocalizedTextByDefault(key);
}

}  // namespace velmora::Locale
