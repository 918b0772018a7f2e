/*
 * Caches templates in stages: parsed files by name, resource lookups by path or id, and compiled
 * templates by the address of their parsed root. Those addresses hold because a std::map never
 * moves its entries. Theme colours and styles come from an ordinary file found through the same
 * lookup.
 */
#include "engine/templates/TemplateLibrary.h"

#include "engine/base/Format.h"
#include "engine/base/HexColor.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Expansion.h"

namespace velmora {
namespace {

constexpr std::string_view THEME_FILE = "Theme";

std::optional<Color> LiteralColor(std::string_view text) {
  if (text == "white") return Color::White();
  if (text == "black") return Color::Grey(0);
  return ParseHexColor(text);
}

}  // namespace

void TemplateLibrary::Define(const std::string& path, std::string_view xml) {
  // Parsing comes first, so a mistake leaves the old file in place. Assigning reuses the old
  // entry's address, so its compiled template must be dropped or `Compile` would return it.
  const auto file = files.insert_or_assign(path, ParseTemplateXml(path, xml)).first;
  templates.erase(&file->second);
}

const TemplateElement* TemplateLibrary::FindFile(std::string_view pathOrId) {
  if (const auto known = files.find(pathOrId); known != files.end()) return &known->second;
  if (const unsigned generation = Resources::Generation(); generation != foundIn) {
    found.clear();
    foundIn = generation;
  }
  if (const auto asked = found.find(pathOrId); asked != found.end()) return asked->second;
  const auto file = Resources::Find<TemplateAsset>(pathOrId);
  if (!file) return nullptr;
  const TemplateElement* element = &Read(*file);
  found.emplace(pathOrId, element);
  return element;
}

const TemplateElement& TemplateLibrary::Read(const TemplateAsset& file) {
  if (!files.contains(file.name)) Define(file.name, file.text);
  return files.at(file.name);
}

TemplatePtr TemplateLibrary::Compile(const TemplateElement& file) {
  // The reference stays valid even if expansion adds other templates to the map. If expansion
  // throws, the slot stays null and the next call tries again.
  TemplatePtr& compiled = templates[&file];
  if (!compiled) compiled = std::make_shared<Template>(file.origin.file, ExpandTemplate(file, *this));
  return compiled;
}

const TemplateElement* TemplateLibrary::FindInTheme(std::string_view tag, std::string_view name) {
  const TemplateElement* theme = FindFile(THEME_FILE);
  if (!theme) return nullptr;
  for (const TemplateElement& entry : theme->children) {
    if (entry.tag == tag && entry.Value("name") == name) return &entry;
  }
  return nullptr;
}

std::optional<Color> TemplateLibrary::ParseColor(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text, ", ");
  if (words.empty() || words.size() > 2) return std::nullopt;
  // A theme entry wins over the literals "white" and "black", and its value must itself be a
  // literal. "gold, 0.5" looks up "gold" and halves its alpha.
  const TemplateElement* named = words[0].starts_with('#') ? nullptr : FindInTheme("color", words[0]);
  const std::optional<Color> color = LiteralColor(named ? named->Value("value") : words[0]);
  const std::optional<float> opacity = words.size() == 2 ? ParseFloat(words[1]) : 1;
  if (!color || !opacity) return std::nullopt;
  return color->WithAlpha(color->a * *opacity);
}

}  // namespace velmora
