/*
 * Turns the records of the packages into two JSON databases, added to the catalog as text assets.
 * Built-in records carry no bundle; the others name their package as the bundle. The built-in
 * database also has a record of the downloaded one, which leads from the first to the second.
 * AddDatabases has to run after the records are complete, since the text is made at once.
 */
#include <algorithm>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "pack/Steps.h"

namespace velmora::pack {
namespace {

namespace json = boost::json;

/// A resource database in the making.
class Database {
 public:
  void Add(const Record& record, const std::string& bundle) {
    std::string path = record.path;
    // The database separates folders with backslashes: ui/coin becomes ui\coin.
    std::ranges::replace(path, '/', '\\');
    json::object line{{"Id", record.id}, {"Path", path}, {"Type", int(record.type)}};
    if (!bundle.empty()) line["Bundle"] = bundle;
    if (!record.atlas.empty()) line["AtlasName"] = record.atlas;
    for (const auto& [name, field] : record.fields) {
      std::visit([&](auto value) { line[name] = value; }, field);
    }
    // The type is tested first, so a sound stays among the sounds even if it is marked as an
    // effect.
    json::array& list = record.type == RecordType::Sound ? sounds : record.isEffect ? effects : others;
    list.push_back(std::move(line));
  }

  std::string Text() const {
    json::array groups;
    groups.push_back(json::object{{"GroupTitle", "Sounds"}, {"SoundResources", sounds}});
    return json::serialize(
        json::object{{"BaseResources", others}, {"SoundsGroups", groups}, {"VisualEffects", effects}});
  }

 private:
  json::array others, sounds, effects;
};

}  // namespace

void AddDatabases(Catalog& catalog) {
  Database builtIn, downloaded;
  for (const auto& [name, package] : catalog.packages) {
    for (const Record& record : package.records) {
      name == BUILT_IN_PACKAGE ? builtIn.Add(record, "") : downloaded.Add(record, name);
    }
  }
  const std::string id = "main_resource_database";
  // This must precede the call of Text below, or the record would be left out.
  builtIn.Add({id, id, RecordType::ResourceDatabase}, MAIN_BUNDLE);
  catalog.packages[BUILT_IN_PACKAGE].assets.push_back(ReadyAsset("text", "ResourceDatabase", builtIn.Text()));
  // The index creates the package if no source has done so.
  catalog.packages[MAIN_BUNDLE].assets.push_back(ReadyAsset("text", id, downloaded.Text()));
}

}  // namespace velmora::pack
