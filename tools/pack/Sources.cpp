/*
 * Walks the source folder and fills the catalog. A file's first folder names its package, its
 * other folders and its name give its path in there, and its ending picks the step that reads it.
 * Each step here claims the id before it adds anything to the package, and gives up if the claim
 * is refused. A mistake thrown over one file is reported, and the walk goes on.
 */
#include <algorithm>
#include <boost/json/parse.hpp>
#include <pugixml.hpp>

#include "pack/Steps.h"

namespace velmora::pack {
namespace {

void AddTemplate(Catalog& catalog, const Source& source) {
  const std::string text = ReadFile(source.file);
  pugi::xml_document document;
  ParseXml(document, text);
  Record record{source.id, JoinPath(source.folder, source.id), RecordType::Gameobject};
  // Only the last folder counts: `UI/Effects` makes an effect, `Effects/Fire` does not. A missing
  // duration reads as 0.
  if (fs::path(source.folder).filename() == "Effects") {
    record.isEffect = true;
    record.fields["Duration"] = document.document_element().attribute("duration").as_double();
  }
  if (!catalog.Claim(source.id, source.file)) return;
  Package& package = catalog.packages[source.package];
  package.assets.push_back(ReadyAsset("template", record.path, text));
  package.records.push_back(record);
}

/// Packs a rig under `path`, and with it the rig that it extends under the path by which it names that one.
void PackRig(Catalog& catalog, Package& package, const fs::path& file, const std::string& path) {
  const auto isPacked = [&](const Asset& asset) { return asset.kind == "rig" && asset.path == path; };
  // Two rigs may share a base, and the second then finds it packed. This also ends a chain of
  // `extends` that runs in a circle, as a rig is added before its base is followed.
  if (std::ranges::any_of(package.assets, isPacked)) return;
  const std::string text = ReadFile(file);
  pugi::xml_document document;
  ParseXml(document, text);
  package.assets.push_back(ReadyAsset("rig", path, text));

  const std::string base = document.document_element().attribute("extends").value();
  if (base.empty()) return;
  if (!fs::is_regular_file(catalog.root / base)) throw std::runtime_error("there is no rig " + base);
  // `main/Rigs/walker.rig.xml` is packed as `main/Rigs/walker`, with the package in its path,
  // unlike the path that `AddRig` gives.
  PackRig(catalog, package, catalog.root / base, base.substr(0, base.find('.')));
}

void AddRig(Catalog& catalog, const Source& source) {
  if (!catalog.Claim(source.id, source.file)) return;
  PackRig(catalog, catalog.packages[source.package], source.file, JoinPath(source.folder, source.id));
}

void AddJson(Catalog& catalog, const Source& source) {
  const std::string text = ReadFile(source.file);
  boost::json::error_code error;
  // Parsed only to find mistakes: the text is packed as it stands.
  boost::json::parse(text, error);
  if (error) throw std::runtime_error("bad JSON: " + error.message());
  if (!catalog.Claim(source.id, source.file)) return;

  const std::string path = JoinPath(source.folder, source.id);
  Package& package = catalog.packages[source.package];
  package.assets.push_back(ReadyAsset("text", path, text));
  package.records.push_back(source.id == "EmotionsDatabase"
                                ? Record{"emotion_database", path, RecordType::EmotionDatabase}
                                : Record{source.id, path, RecordType::Text});
}

struct Step {
  std::string_view ending;
  void (*add)(Catalog&, const Source&);
};

/// The first whose ending fits takes the file.
constexpr Step STEPS[] = {
    {".sheet.svg", AddSpriteSheet}, {".svg", AddSprite}, {".rig.xml", AddRig},
    {".xml", AddTemplate},          {".json", AddJson},  {".sounds", AddSounds},
};

bool IsOnlyIncluded(const fs::path& path) {
  return std::ranges::any_of(path, [](const fs::path& part) {
    return part.native().starts_with('_') || part.native().starts_with('.');
  });
}

}  // namespace

void AddSources(Catalog& catalog) {
  for (const fs::path& file : FilesBelow(catalog.root)) {
    const fs::path path = file.lexically_relative(catalog.root);
    // Judged by the path below the root, so the root's own name doesn't matter. A file directly in
    // the root has no package.
    if (IsOnlyIncluded(path) || !path.has_parent_path()) continue;
    const std::string name = path.filename();
    // Longer endings stand before those that they contain: `gem.sheet.svg` also ends in `.svg` and
    // would otherwise pass for a single sprite.
    const auto step =
        std::ranges::find_if(STEPS, [&](const Step& step) { return name.ends_with(step.ending); });
    if (step == std::end(STEPS)) continue;

    const fs::path package = *path.begin();
    // `main/Map/gem.sheet.svg` gives the package `main`, the folder `Map` and the id `gem`, cut at
    // the first dot.
    const Source source{file, package, path.lexically_relative(package).parent_path(),
                        name.substr(0, name.find('.'))};
    catalog.workshop.Attempt(file, [&] { step->add(catalog, source); });
  }
}

}  // namespace velmora::pack
