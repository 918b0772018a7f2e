/*
 * Builds the archives of the built-in package and the bundles, then a manifest that lists the
 * finished bundles. A key over a package's contents is compared with the comment in its present
 * archive, and a match skips the package. The rest each get a writer, and all writers go through
 * drawing, laying out and writing together, with a wait between the rounds. The jobs run on
 * several threads but fill places set up beforehand on the calling thread, so the order of entries
 * and textures doesn't depend on timing.
 */
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "pack/Archive.h"
#include "pack/Atlas.h"
#include "pack/Output.h"

namespace velmora::pack {
namespace {

constexpr const char* MANIFEST_BUNDLE = "android";
constexpr const char* MANIFEST_ASSET = "assetbundlemanifest";
/// Raise it when the same drawings are to be laid out or stored differently.
constexpr int LAYOUT_VERSION = 3;

using Jobs = std::vector<std::function<void()>>;

/// Covers all that goes into a package's archive, which keeps it as its comment.
std::string PackageKey(const std::string& name, const Package& package) {
  // The contents themselves are not read here: a change in them shows only through `key`.
  std::ostringstream all;
  all << Workshop::VERSION << ' ' << LAYOUT_VERSION << name;
  for (const Asset& asset : package.assets)
    all << '\n' << asset.kind << ' ' << asset.path << ' ' << asset.key;
  for (const SpriteSource& sprite : package.sprites)
    all << '\n' << sprite.folder << ' ' << sprite.id << ' ' << sprite.key;
  return Digest(all.str());
}

void Describe(pugi::xml_node node, const PlacedSprite& sprite, int texture) {
  const Drawing& drawing = sprite.drawing;
  node.append_attribute("name") = sprite.source->id.c_str();
  // All go out as doubles, and a whole one prints without a decimal point. `fullWidth` is in
  // pixels and `unitsWide` in the source's own units: 50 units at density 2 make 100 pixels.
  const std::pair<const char*, double> measures[] = {
      {"texture", texture},
      {"x", sprite.x},
      {"y", sprite.y},
      {"width", drawing.kept.width},
      {"height", drawing.kept.height},
      {"left", drawing.kept.x},
      {"top", drawing.kept.y},
      {"fullWidth", drawing.fullWidth},
      {"fullHeight", drawing.fullHeight},
      {"unitsWide", sprite.source->width},
      {"unitsHigh", sprite.source->height},
  };
  for (const auto& [name, value] : measures) node.append_attribute(name) = value;
  if (!sprite.source->border.empty()) node.append_attribute("border") = sprite.source->border.c_str();
}

/// Makes one archive in three rounds of jobs, each of which runs beside the same round of the other archives.
/// What fails is left out, and the archive then gets no key, so that the next run tries again.
class PackageWriter {
 public:
  PackageWriter(const Catalog& catalog, std::string name, const Package& package, fs::path file)
      : catalog(catalog), name(std::move(name)), package(package), file(std::move(file)) {}

  void Draw(Jobs& jobs) {
    // Sized before any job runs, so that each job writes to its own element and none of them
    // moves. An element stays empty if its drawing fails, and `MakeEntries` passes over it.
    drawings.resize(package.sprites.size());
    for (size_t i = 0; i < drawings.size(); ++i) {
      const SpriteSource& sprite = package.sprites[i];
      Queue(jobs, sprite.source, [this, i, &sprite] { drawings[i] = DrawSprite(sprite, catalog); });
    }
  }

  void MakeEntries(Jobs& jobs) {
    pugi::xml_node root = index.append_child("package");
    root.append_attribute("name") = name.c_str();
    for (const Asset& asset : package.assets) {
      ArchiveEntry& entry =
          entries.emplace_back(ArchiveEntry{asset.kind + "/" + asset.path, "", asset.kind != "sound"});
      Queue(jobs, asset.source, [&entry, &asset] { entry.bytes = asset.make(); });
      root.append_child(asset.kind.c_str()).append_attribute("path") = asset.path.c_str();
    }
    // Sorted by folder, so that atlases and texture numbers come in the same order on each run.
    std::map<std::string, std::vector<PlacedSprite>> folders;
    for (size_t i = 0; i < drawings.size(); ++i) {
      const SpriteSource& sprite = package.sprites[i];
      if (drawings[i]) folders[sprite.folder].push_back({&sprite, std::move(*drawings[i])});
    }
    for (auto& [folder, sprites] : folders) AddAtlas(jobs, folder, std::move(sprites));
  }

  void Write(Jobs& jobs) {
    Queue(jobs, file, [this] {
      // By now the index is complete and `isWhole` is settled, as the earlier rounds have ended.
      std::ostringstream text;
      index.save(text, " ");
      entries.push_front({"index.xml", text.str(), true});
      WriteArchive(file, entries, isWhole ? PackageKey(name, package) : "");
    });
  }

 private:
  void AddAtlas(Jobs& jobs, const std::string& folder, std::vector<PlacedSprite> sprites) {
    pugi::xml_node root = index.document_element();
    pugi::xml_node atlas = root.append_child("atlas");
    atlas.append_attribute("path") = JoinPath(folder, AtlasName(name, folder)).c_str();
    for (Page& page : LayOutPages(std::move(sprites))) {
      const int number = textureCount++;
      // Textures go in before their atlas, so that their order in the index matches their numbers.
      // With two pages for the first folder and one for the second it reads texture 0, texture 1,
      // atlas, texture 2, atlas.
      pugi::xml_node texture = root.insert_child_before("texture", atlas);
      texture.append_attribute("width") = page.width;
      texture.append_attribute("height") = page.height;
      for (const PlacedSprite& sprite : page.sprites) Describe(atlas.append_child("sprite"), sprite, number);

      ArchiveEntry& entry = entries.emplace_back(ArchiveEntry{"texture/" + std::to_string(number)});
      // The page moves into the job, so all that reads it here has to come first.
      Queue(jobs, file,
            [this, &entry, page = std::move(page)] { entry.bytes = EncodePage(page, catalog.workshop); });
    }
  }

  void Queue(Jobs& jobs, std::string where, std::function<void()> step) {
    jobs.push_back([this, where = std::move(where), step = std::move(step)] {
      if (!catalog.workshop.Attempt(where, step)) isWhole = false;
    });
  }

  const Catalog& catalog;
  const std::string name;
  const Package& package;
  const fs::path file;

  std::vector<std::optional<Drawing>> drawings;
  // A deque keeps references to its elements valid while it grows at either end. The queued jobs
  // hold such references.
  std::deque<ArchiveEntry> entries;
  pugi::xml_document index;
  int textureCount = 0;
  // Jobs of one writer may fail on several threads at once.
  std::atomic<bool> isWhole = true;
};

void WriteChanged(const Catalog& catalog, const std::map<std::string, Package>& packages,
                  const fs::path& out) {
  // Jobs hold a pointer to their writer, and a deque leaves each one in place as others are added.
  std::deque<PackageWriter> writers;
  for (const auto& [name, package] : packages) {
    const fs::path file = name == BUILT_IN_PACKAGE ? out / name : out / "bundles" / name;
    if (ArchiveComment(file) != PackageKey(name, package)) writers.emplace_back(catalog, name, package, file);
  }
  for (const auto round : {&PackageWriter::Draw, &PackageWriter::MakeEntries, &PackageWriter::Write}) {
    Jobs jobs;
    for (PackageWriter& writer : writers) (writer.*round)(jobs);
    Workshop::RunAll(jobs);
  }
}

/// A line for each bundle: its name, its hash and its size in bytes, which is all that the game takes of it.
std::string ListBundles(const Catalog& catalog, const fs::path& folder) {
  std::deque<std::string> lines;
  Jobs jobs;
  for (const auto& [name, package] : catalog.packages) {
    if (name == BUILT_IN_PACKAGE) continue;
    // `line` is added here, in the order of the names, and filled by whichever thread takes the
    // job. A bundle that cannot be read leaves its line empty and so drops out of the list.
    jobs.push_back([&, &line = lines.emplace_back(), file = folder / name] {
      catalog.workshop.Attempt(file, [&] {
        const std::string bytes = ReadFile(file);
        line = name + " " + Digest(bytes) + " " + std::to_string(bytes.size()) + "\n";
      });
    });
  }
  Workshop::RunAll(jobs);
  std::string list;
  for (const std::string& line : lines) list += line;
  return list;
}

}  // namespace

void WritePackages(const Catalog& catalog, const fs::path& out) {
  const fs::path bundles = out / "bundles";
  // Deletes bundles whose package has gone from the catalog. The manifest is not in the catalog,
  // so it is spared by name.
  for (const fs::path& file : FilesBelow(bundles)) {
    if (file.filename() != MANIFEST_BUNDLE && !catalog.packages.contains(file.filename())) fs::remove(file);
  }
  WriteChanged(catalog, catalog.packages, out);
  // The hashes come from the files on disk, so the bundles must be written first.
  const Package manifest{.assets = {ReadyAsset("text", MANIFEST_ASSET, ListBundles(catalog, bundles))}};
  WriteChanged(catalog, {{MANIFEST_BUNDLE, manifest}}, out);
}

}  // namespace velmora::pack
