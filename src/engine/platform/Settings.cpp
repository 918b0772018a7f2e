#include "engine/platform/Settings.h"

#include <iomanip>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "engine/platform/Files.h"

namespace velmora {

// The file has a line for each value: "key" 12, or "key" "text". It begins with a line that counts them, so
// that a file cut short at a line's end is not taken for a whole one with fewer values. Files written before
// that line was added have none, and still read.
constexpr std::string_view COUNT_MARK = "values ";

Settings::Settings() {
  const std::filesystem::path& folder = Engine::Current().options.dataFolder;
  if (folder.empty()) return;
  file = folder / "settings.txt";
  const std::optional<std::string> text = ReadFile(file);
  std::error_code missing;
  if (text ? Parse(*text) : !std::filesystem::exists(file, missing)) return;

  // What cannot be read, a folder say, would also keep every save from taking its place.
  values.clear();
  const std::string aside = file.string() + ".damaged";
  std::error_code error;
  std::filesystem::remove_all(aside, error);
  std::filesystem::rename(file, aside, error);
  if (error) {
    Console::Warning("The settings cannot be read, nor moved aside: " + error.message());
  } else {
    Console::Warning("The settings were damaged and have been moved to " + aside);
  }
}

bool Settings::Parse(const std::string& text) {
  std::istringstream stream(text);
  std::optional<int> count;
  if (text.starts_with(COUNT_MARK)) {
    stream.ignore(COUNT_MARK.size());
    std::string number;
    if (!(stream >> number) || !(count = ParseInt(number)) || *count < 0) return false;
  } else if (text.empty()) {
    // Every save writes the count, even of nothing.
    return false;
  }
  int read = 0;
  for (; !(stream >> std::ws).eof(); ++read) {
    std::string key;
    std::string value;
    if (stream.peek() != '"' || !(stream >> std::quoted(key) >> std::ws)) return false;
    const bool isText = stream.peek() == '"';
    if (!(stream >> std::quoted(value))) return false;
    if (isText) {
      values[key] = value;
    } else if (const std::optional<int> number = ParseInt(value)) {
      values[key] = *number;
    } else {
      return false;
    }
  }
  return !count || read == *count;
}

void Settings::Set(const std::string& key, Value value) {
  const auto found = values.find(key);
  if (found != values.end() && found->second == value) return;
  values[key] = std::move(value);
  hasChanged = true;
}

Settings::~Settings() {
  Save();
  Flush();
}

void Settings::Save() {
  if (file.empty()) return;
  if (!writer) writer = std::make_unique<FileWriter>(file);
  if (!hasChanged && !writer->HasFailed()) return;
  std::ostringstream text;
  text << COUNT_MARK << values.size() << '\n';
  for (const auto& [key, value] : values) {
    text << std::quoted(key) << ' ';
    if (const int* number = std::get_if<int>(&value)) {
      text << ToText(*number) << '\n';
    } else {
      text << std::quoted(std::get<std::string>(value)) << '\n';
    }
  }
  writer->Write(std::move(text).str());
  hasChanged = false;
}

void Settings::Flush() {
  if (!writer) return;
  writer->Wait();
  // Logs why the last write failed, if it did.
  writer->HasFailed();
}

}  // namespace velmora
