/*
 * Joins the tab-separated files of `_texts/builtin` and of `_texts` into two tables, each under a
 * single header. Rows are checked one by one, and a bad one is reported and left out while the
 * others go on. Both tables share one list of keys, so a key may stand in only one of them.
 */
#include <array>
#include <sstream>

#include "pack/Steps.h"

namespace velmora::pack {
namespace {

constexpr std::string_view HEADER = "KEY\tEN\tRU\tJP\tCN";
constexpr std::array COLUMNS = {"KEY", "EN", "RU", "JP", "CN"};

/// Where each key was first seen.
using KeyPlaces = std::map<std::string, std::string>;

// `row` must not be empty, or there is no first cell. Missing cells count as empty: a row with
// just KEY and EN fails for its RU text. The key is taken only once the cells are right.
void CheckRow(const std::string& row, const std::string& place, KeyPlaces& keys) {
  std::vector<std::string> cells;
  std::istringstream stream(row);
  for (std::string cell; std::getline(stream, cell, '\t');) cells.push_back(cell);
  const std::string name = "\"" + cells.front() + "\"";
  if (cells.size() > COLUMNS.size()) throw std::runtime_error(name + " has too many cells");
  cells.resize(COLUMNS.size());
  for (size_t i = 0; i < COLUMNS.size(); ++i) {
    if (cells[i].empty()) throw std::runtime_error(name + " lacks its " + COLUMNS[i] + " text");
  }
  const auto [first, isNew] = keys.emplace(cells.front(), place);
  if (!isNew) throw std::runtime_error("the text key " + name + " is already given at " + first->second);
}

std::string JoinTables(const fs::path& folder, KeyPlaces& keys, Workshop& workshop) {
  std::string table = std::string(HEADER) + '\n';
  for (const fs::path& file : FilesBelow(folder)) {
    // Keeps the files of `builtin` out when `_texts` itself is joined.
    if (file.parent_path() != folder || file.extension() != ".tsv") continue;
    std::istringstream lines(ReadFile(file));
    int number = 0;
    for (std::string row; std::getline(lines, row);) {
      // Skipped rows count too, so that the number is the line in the file.
      const std::string place = file.string() + ":" + std::to_string(++number);
      std::erase(row, '\r');
      if (row.empty() || row.starts_with('#') || row == HEADER) continue;
      if (workshop.Attempt(place, [&] { CheckRow(row, place, keys); })) table += row + '\n';
    }
  }
  return table;
}

}  // namespace

void AddTextTables(Catalog& catalog) {
  KeyPlaces keys;
  const fs::path folder = catalog.root / "_texts";
  catalog.packages[BUILT_IN_PACKAGE].assets.push_back(ReadyAsset(
      "text", "Localization/BaseLocalization", JoinTables(folder / "builtin", keys, catalog.workshop)));

  const std::string id = "localization";
  if (!catalog.Claim(id, folder)) return;
  Package& bundle = catalog.packages[MAIN_BUNDLE];
  bundle.assets.push_back(ReadyAsset("text", id, JoinTables(folder, keys, catalog.workshop)));
  bundle.records.push_back({id, id, RecordType::Text});
  // Cuts off the line number: `ui.tsv:12` becomes `ui.tsv`.
  for (const auto& [key, place] : keys) catalog.textKeys[key] = place.substr(0, place.rfind(':'));
}

}  // namespace velmora::pack
