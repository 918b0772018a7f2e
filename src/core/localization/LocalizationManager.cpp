/*
 * Chooses the language, remembers it and answers lookups from the text table. Init has to come
 * first: until then a lookup returns its key with a warning, and UpdateLocalization has nothing to
 * merge into. A change of language is stored and then announced, and the listeners fetch their
 * texts again.
 */
#include "core/localization/LocalizationManager.h"

#include "core/log/MainLogger.h"
#include "core/resources/ResourceManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"

namespace velmora {
namespace {

constexpr const char* BUILT_IN_TABLE = "Localization/BaseLocalization";
constexpr const char* DOWNLOADED_TABLE = "localization";

LocalizationLanguage StartingLanguage() {
  // The -1 stands for no stored choice. It fails the range check below, as does a number past the
  // last language, and the device then decides.
  const int stored = Service<Settings>().GetInt(LocalizationManager::PREFS_KEY, -1);
  if (stored >= 0 && stored < TextTable::LANGUAGE_COUNT) return static_cast<LocalizationLanguage>(stored);

  const std::string& system = Service<Device>().language;
  // Devices set to Ukrainian or Belarusian start in Russian too.
  if (system == "ru" || system == "uk" || system == "be") return LocalizationLanguage::Russian;
  if (system == "ja") return LocalizationLanguage::Japanese;
  if (system == "zh") return LocalizationLanguage::Chinese;
  return LocalizationLanguage::English;
}

}  // namespace

void LocalizationManager::Init() {
  // A second load would drop the texts merged since the first.
  if (localization) return;
  const auto asset = Resources::Load<TextAsset>(BUILT_IN_TABLE);
  if (!asset) MainLogger::Log(LogErrorType::CriticalError, "The built-in text table is missing");
  // Without the asset the table is empty but exists, so a later merge can still fill it.
  localization.emplace(asset ? std::string_view(asset->text) : "");
  // This also stores the language, so later runs find a stored choice and no longer follow the
  // device.
  ChangeLocalizationLanguage(StartingLanguage());
}

Routine LocalizationManager::UpdateLocalization() {
  const auto asset = ResourceManager::Instance().GetResource<TextAsset>(DOWNLOADED_TABLE);
  if (asset && localization) localization->Merge(asset->text);
  co_await EndOfFrame();
}

void LocalizationManager::ChangeLocalizationLanguage(LocalizationLanguage language) {
  // Set before the event, because listeners read it when they fetch their texts.
  CurrentLanguage = language;
  Settings& settings = Service<Settings>();
  settings.SetInt(PREFS_KEY, static_cast<int>(language));
  settings.Save();
  OnLocalizationLanguageChanged.Raise();
}

std::string LocalizationManager::GetLocalizedText(const std::string& key, LocalizationLanguage lang) const {
  if (localization) {
    if (const std::string* text = localization->Find(key, lang)) return *text;
    if (const std::string* text = localization->Find(key, LocalizationLanguage::English)) return *text;
  }
  MainLogger::LogFormat(LogErrorType::Warning, "Can't find localization for key {0}", key);
  return key;
}

bool LocalizationManager::HasText(const std::string& key, LocalizationLanguage lang) const {
  return localization && localization->Find(key, lang);
}

bool LocalizationManager::HieroglyphCheck() const {
  return CurrentLanguage == LocalizationLanguage::Japanese ||
         CurrentLanguage == LocalizationLanguage::Chinese;
}

}  // namespace velmora
