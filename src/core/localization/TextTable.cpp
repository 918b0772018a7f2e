/*
 * Reads tab-separated text into one map for each language. The constructor takes the column
 * numbers from the header and then adds the rows; Merge uses those same numbers. The cells are
 * views into the input, and Cell copies what is kept, so the input may go away afterwards.
 */
#include "core/localization/TextTable.h"

#include <vector>

namespace velmora {
namespace {

// Empty parts are kept so that column numbers hold: "a", tab, tab, "b" gives "a", "" and "b". Even
// an empty text gives one part.
std::vector<std::string_view> SplitAt(char separator, std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  parts.push_back(text);
  return parts;
}

/// Empty when the line is too short to have the column.
std::string Cell(const std::vector<std::string_view>& cells, size_t column) {
  std::string cell(column < cells.size() ? cells[column] : "");
  // Lines that end in CR LF leave the carriage return in their last cell.
  std::erase(cell, '\r');
  return cell;
}

}  // namespace

TextTable::TextTable(std::string_view table) {
  ReadHeader(table.substr(0, table.find('\n')));
  AddRows(table, Winner::First);
}

void TextTable::Merge(std::string_view table) { AddRows(table, Winner::Last); }

// The pointer leads into the table, and a later Merge may change the text behind it.
const std::string* TextTable::Find(const std::string& key, LocalizationLanguage language) const {
  const auto index = static_cast<size_t>(language);
  if (index >= texts.size()) return nullptr;
  const auto found = texts[index].find(key);
  return found == texts[index].end() ? nullptr : &found->second;
}

void TextTable::ReadHeader(std::string_view header) {
  // The names must follow the order of LocalizationLanguage, whose values index this array.
  auto& [english, russian, japanese, chinese] = languageColumns;
  const std::pair<std::string_view, size_t*> titles[] = {
      {"RU", &russian}, {"EN", &english}, {"JP", &japanese}, {"CN", &chinese}, {"KEY", &keyColumn}};
  const std::vector<std::string_view> cells = SplitAt('\t', header);
  for (size_t i = 0; i < cells.size(); ++i) {
    for (const auto& [title, column] : titles) {
      // A title may be just a part of the cell. A column that no cell names keeps its default
      // number.
      if (cells[i].find(title) == std::string_view::npos) continue;
      *column = i;
      break;
    }
  }
}

void TextTable::AddRows(std::string_view table, Winner winner) {
  const std::vector<std::string_view> lines = SplitAt('\n', table);
  // Skips the header; SplitAt returns at least one part, so this holds for an empty table too.
  for (const std::string_view line : std::span(lines).subspan(1)) {
    const std::vector<std::string_view> cells = SplitAt('\t', line);
    const std::string key = Cell(cells, keyColumn);
    if (key.empty()) continue;
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
      std::string text = Cell(cells, languageColumns[language]);
      if (text.empty()) continue;
      // A new key gets an empty string here, and empty texts were skipped above, so an empty one
      // means that the key had no text yet.
      std::string& stored = texts[language][key];
      if (winner == Winner::Last || stored.empty()) stored = std::move(text);
    }
  }
}

}  // namespace velmora
