/*
 * Gathers the names of everything the built packages contain into one set of kind and name pairs,
 * and lists what the templates among them refer to. The constructor reads the built-in package and
 * then each bundle; AddPackage hands every asset it finds to the parser for its format. Names go
 * in through Add and are looked up through Has, which both apply the same spelling, so the two
 * must change together.
 */
#include "contentcheck/Inventory.h"

#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "engine/json/JsonReader.h"
#include "engine/resources/Package.h"

namespace velmora::contentcheck {
namespace {

namespace fs = std::filesystem;

constexpr int SPRITE_RESOURCE_TYPE = 1;

/// An attribute's last word says what it names: `key` and `titleKey` are both texts.
const std::map<std::string, Kind> REFERRING_WORDS = {
    {"sprite", Kind::Sprite},    {"icon", Kind::Sprite},        {"look", Kind::Sprite},
    {"glyph", Kind::Sprite},     {"key", Kind::Text},           {"sound", Kind::Sound},
    {"rig", Kind::Rig},          {"template", Kind::Template},  {"prefab", Kind::Template},
    {"extends", Kind::Template}, {"templates", Kind::Template}, {"sounds", Kind::Sound}};

// std::tolower is undefined for negative values, which a plain char can hold for bytes beyond
// ASCII, hence the cast to unsigned char first.
std::string LowerCase(std::string text) {
  for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return text;
}

std::optional<Kind> KindNamedBy(const pugi::xpath_node& found) {
  std::string name = found.attribute().name();
  // The default of a parameter is what the parameter is.
  if (name == "default") name = found.parent().attribute("name").value();
  // The last word begins at the last capital: `titleKey` gives `Key`, then `key`, which is a text.
  // A name without capitals, such as `icon`, is taken whole, while `iconId` ends in `id` and
  // refers to nothing.
  const size_t capital = name.find_last_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const auto word = REFERRING_WORDS.find(LowerCase(name.substr(capital == name.npos ? 0 : capital)));
  return word == REFERRING_WORDS.end() ? std::nullopt : std::optional(word->second);
}

/// Templates are found whatever the case of their paths.
std::string Spelling(Kind kind, const std::string& name) {
  return kind == Kind::Template ? LowerCase(name) : name;
}

std::string IdOf(const JsonReader& record) {
  std::string id;
  record.VisitMember("Id", [&](const JsonReader& member) { id = member.AsText(); });
  return id;
}

void ForEachIn(const JsonReader& object, std::string_view list, const JsonReader::Visitor& visit) {
  object.VisitMember(list, [&](const JsonReader& member) { member.ForEachElement(visit); });
}

}  // namespace

// The bundles folder must exist, since directory_iterator throws otherwise. Each entry in it
// counts as a bundle, known by its file name with any extension.
Inventory::Inventory(const fs::path& dataFolder) {
  AddPackage(dataFolder / "builtin");
  for (const fs::directory_entry& bundle : fs::directory_iterator(dataFolder / "bundles")) {
    Add(Kind::Bundle, bundle.path().filename());
    AddPackage(bundle);
  }
}

bool Inventory::Has(Kind kind, const std::string& name) const {
  return names.contains({kind, Spelling(kind, name)});
}

void Inventory::Add(Kind kind, const std::string& name) { names.emplace(kind, Spelling(kind, name)); }

void Inventory::AddPackage(const fs::path& file) {
  const std::shared_ptr<Package> package = Package::FromFile(file);
  // Both paths are tried in every package, and one that yields nothing is passed over. The same
  // goes for the two text tables below.
  for (const char* path : {"ResourceDatabase", "main_resource_database"}) {
    if (const auto database = package->Load<TextAsset>(path)) AddDatabase(database->text);
  }
  for (const char* path : {"Localization/BaseLocalization", "localization"}) {
    if (const auto table = package->Load<TextAsset>(path)) AddTexts(table->text);
  }
  for (const std::string& path : package->Paths<TemplateAsset>())
    AddTemplate(path, package->Load<TemplateAsset>(path)->text);
  // Rigs are known by the last part of their path alone, whereas templates are also known by the
  // whole path.
  for (const std::string& path : package->Paths<RigAsset>()) Add(Kind::Rig, fs::path(path).filename());
}

void Inventory::AddDatabase(const std::string& json) {
  JsonReader::Parse(json, [this](const JsonReader& database) {
    ForEachIn(database, "BaseResources", [this](const JsonReader& record) {
      record.VisitMember("Type", [&](const JsonReader& type) {
        // Records of other types are left out, so asking for one of them as a sprite finds
        // nothing.
        if (type.AsInteger(0, std::numeric_limits<int>::max()) == SPRITE_RESOURCE_TYPE)
          Add(Kind::Sprite, IdOf(record));
      });
    });
    ForEachIn(database, "SoundsGroups", [this](const JsonReader& group) {
      ForEachIn(group, "SoundResources",
                [this](const JsonReader& record) { Add(Kind::Sound, IdOf(record)); });
    });
  });
}

void Inventory::AddTexts(const std::string& table) {
  std::istringstream rows(table);
  // The key is what stands before the first tab. In a row without a tab, find gives npos and
  // substr takes the whole row.
  for (std::string row; std::getline(rows, row);) Add(Kind::Text, row.substr(0, row.find('\t')));
}

void Inventory::AddTemplate(const std::string& path, const std::string& xml) {
  Add(Kind::Template, path);
  // A template may be asked for by its path or by its last part: `Prefabs/Shop/Card` is entered as
  // `prefabs/shop/card` and as `card`.
  Add(Kind::Template, fs::path(path).filename());
  pugi::xml_document document;
  document.load_string(xml.c_str());
  // The query selects the attributes of all elements at any depth; KindNamedBy then sorts out
  // those that refer to a resource.
  for (const pugi::xpath_node& found : document.select_nodes("//@*")) {
    const std::optional<Kind> kind = KindNamedBy(found);
    if (!kind) continue;
    // A list, such as what a screen leads to, is parted by blanks.
    std::istringstream words(found.attribute().value());
    for (std::string name; words >> name;) {
      // A name with a parameter in it is known only where the template is used, and '#' begins a node's name.
      if (name.find_first_of("{#") != name.npos) continue;
      // The name is kept as the template spells it, because Has adjusts the case when it is looked
      // up.
      TemplateReferences.push_back({*kind, name, "the template " + path});
    }
  }
}

}  // namespace velmora::contentcheck
