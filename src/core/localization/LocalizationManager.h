#pragma once

#include <optional>

#include "core/localization/TextTable.h"
#include "engine/scene/Singleton.h"

namespace velmora {

class Text;

/// Holds the text table and the current language, and remembers the player's choice. Screens reach it through
/// `Locale`.
class LocalizationManager : public Singleton<LocalizationManager> {
 public:
  static constexpr const char* PREFS_KEY = "currentLocale";

  /// Loads the built-in table and sets the stored language, or else the device's; once a run.
  void Init();
  /// Merges the downloaded table, if there is one. Texts that are on screen keep their wording.
  Routine UpdateLocalization();

  /// Stores the choice and tells the listeners, even when it is the same language.
  void ChangeLocalizationLanguage(LocalizationLanguage language);

  /// The text in that language, else in English, else the key itself with a warning.
  std::string GetLocalizedText(const std::string& key, LocalizationLanguage lang) const;
  std::string GetLocalizedText(const std::string& key) const {
    return GetLocalizedText(key, CurrentLanguage);
  }
  std::string GetLocalizedTextByDefault(const std::string& key) const {
    return GetLocalizedText(key, LocalizationLanguage::English);
  }
  /// Whether the table has the key in that very language.
  bool HasText(const std::string& key, LocalizationLanguage lang) const;

  /// Whether the language is Japanese or Chinese.
  bool HieroglyphCheck() const;
  /// Turns best fit off for those two, and on for the others.
  void HieroglyphCheck(Text& textObj) const;
  /// Turns best fit off for English.
  void DisableBestFit(Text& textObj) const;

  LocalizationLanguage CurrentLanguage = LocalizationLanguage::English;
  Event<> OnLocalizationLanguageChanged;

 private:
  /// None before `Init`.
  std::optional<TextTable> localization;
};

}  // namespace velmora
