#pragma once

#include <string>

#include "engine/base/Format.h"

namespace velmora {

enum class LocalizationLanguage { English = 0, Russian = 1, Japanese = 2, Chinese = 3 };

/// The texts that the player reads, by key.
namespace Locale {

LocalizationLanguage Current();
void Change(LocalizationLanguage language);

/// The text in the current language, else in English, else the key itself with a warning.
std::string Get(const std::string& key);
/// The same with {0}, {1}, ... filled in.
template <class First, class... Rest>
std::string Get(const std::string& key, const First& first, const Rest&... rest) {
  return Format(Get(key), first, rest...);
}

/// The text for an amount, with the amount as {0}, in the word form that the language gives that number:
/// "<key>_one" for one in English and for 1, 21, 31, ... in Russian, "<key>_few" for 2-4, 22-24, ... in
/// Russian, and the key's own text for the rest and for a form that the table lacks.
std::string GetAmount(const std::string& key, long long amount);

/// The English text, else the key itself with a warning.
std::string GetDefault(const std::string& key);

}  // namespace Locale
}  // namespace velmora
