#pragma once

#include <array>
#include <string_view>
#include <unordered_map>

#include "core/localization/Locale.h"

namespace velmora {

/// The texts of all languages by key, read from lines of tab-separated cells. There is no quoting, and an
/// empty cell gives no text.
class TextTable {
 public:
  static constexpr int LANGUAGE_COUNT = 4;

  /// The header line names the columns. The first text of a key wins.
  explicit TextTable(std::string_view table);

  /// Adds a table with the same columns, whose header is not read. The last text of a key wins.
  void Merge(std::string_view table);

  /// Null when the key has no text in that language.
  const std::string* Find(const std::string& key, LocalizationLanguage language) const;

 private:
  enum class Winner { First, Last };

  void ReadHeader(std::string_view header);
  void AddRows(std::string_view table, Winner winner);

  size_t keyColumn = 0;
  std::array<size_t, LANGUAGE_COUNT> languageColumns{1, 2, 3, 4};
  std::array<std::unordered_map<std::string, std::string>, LANGUAGE_COUNT> texts;
};

}  // namespace velmora
