/*
 * Opens an archive, reads its index once, and makes assets out of it on demand. The constructor of
 * the contents only records where each asset is described; the first load fills the asset from the
 * description or from its file in the archive, and the entry then keeps it for later loads.
 * Sprites are the link between kinds: an atlas loads its sprites through the same entries, and
 * sprites share textures, whose pixels are decoded later by a function that each texture carries.
 * Releasing drops the entries' own references, after which a load builds the asset anew.
 */
#include "engine/resources/Package.h"

#include <pugixml.hpp>

#include "engine/resources/AssetKinds.h"
#include "engine/resources/TextureFile.h"
#include "engine/resources/ZipArchive.h"

namespace velmora {
namespace {

// The name of a kind serves both as its element in the index and as its folder in the archive. The
// list of asset kinds supplies one specialisation for each.
template <class T>
constexpr const char* KIND = nullptr;
#define NAME_KIND(T, name) \
  template <>              \
  constexpr const char* KIND<T> = name;
VELMORA_ASSET_KINDS(NAME_KIND)

/// The folder of a path, with its closing slash.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }
// Without a slash, `rfind` gives npos, and adding 1 wraps it to 0: the name is then the whole
// path, and the folder is empty.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

/// What the index says of one asset, and the asset itself while it is loaded.
struct Entry {
  std::string path;
  // A handle into the parsed index, so it is valid only as long as the document in `Contents` is.
  pugi::xml_node description;
  std::shared_ptr<const Asset> loaded;
};

/// Lets a map keyed by texts be searched with a view, without making a text of it.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class Value>
using ByText = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

/// The assets of one kind.
struct Section {
  ByText<Entry> byPath;
  // Points into `byPath`. An unordered map keeps its elements in place when it grows, so the
  // pointers stay good while nothing is erased.
  ByText<Entry*> byName;

  void Add(const std::string& path, pugi::xml_node description) {
    Entry& entry = byPath[path] = {path, description};
    // `emplace` does not overwrite: when two paths end in the same name, the one added first is
    // found by name, and the other only by its path.
    byName.emplace(NameOf(path), &entry);
  }
};

}  // namespace

struct Package::Contents {
  explicit Contents(std::shared_ptr<const ZipArchive> source) : archive(std::move(source)) {
    const std::string text = archive->Read("index.xml");
    if (!index.load_buffer(text.data(), text.size()))
      throw std::runtime_error("The package's index is damaged");
    name = index.document_element().attribute("name").value();
    for (const pugi::xml_node node : index.document_element()) {
      if (node.name() == std::string_view("texture")) {
        // The position in this list is the number by which sprites refer to the texture, so the
        // order of the index must be kept.
        textures.push_back({node});
        continue;
      }
      const std::string path = node.attribute("path").value();
      sections[node.name()].Add(path, node);
      // Sprites are listed inside their atlas but also get entries of their own, in the atlas's
      // folder: "coin" in the atlas "ui/icons" becomes "ui/coin". Filling an atlas builds the same
      // path to find them.
      for (const pugi::xml_node sprite : node.children(KIND<Sprite>)) {
        sections[KIND<Sprite>].Add(FolderOf(path) + sprite.attribute("name").value(), sprite);
      }
    }
  }

  template <class T>
  std::shared_ptr<const T> Get(Entry& entry) {
    // The entry is set only after `Fill` succeeds, so a load that throws leaves nothing
    // half-filled behind, and the next one tries again.
    if (!entry.loaded) {
      auto asset = std::make_shared<T>();
      asset->name = NameOf(entry.path);
      Fill(*asset, entry);
      entry.loaded = std::move(asset);
    }
    // The cast holds because callers take the entry from the section of T's own kind.
    return std::static_pointer_cast<const T>(entry.loaded);
  }

  std::string FileOf(const Entry& entry) const {
    return archive->Read(entry.description.name() + ("/" + entry.path));
  }

  void Fill(TextAsset& asset, const Entry& entry) const { asset.text = FileOf(entry); }
  void Fill(AudioClip& clip, const Entry& entry) const { clip.bytes = FileOf(entry); }

  /// A template or a rig.
  template <class Xml>
  void Fill(Xml& asset, const Entry& entry) const {
    asset.path = entry.path;
    asset.text = FileOf(entry);
  }

  void Fill(SpriteAtlas& atlas, const Entry& entry) {
    for (const pugi::xml_node sprite : entry.description.children(KIND<Sprite>)) {
      const std::string spriteName = sprite.attribute("name").value();
      atlas.sprites[spriteName] =
          Get<Sprite>(sections[KIND<Sprite>].byPath.at(FolderOf(entry.path) + spriteName));
    }
  }

  void Fill(Sprite& sprite, const Entry& entry) {
    const auto pair = [&](const char* x, const char* y) {
      return Vec2{entry.description.attribute(x).as_float(), entry.description.attribute(y).as_float()};
    };
    // Divides each axis by itself. A corner at 64, 32 with 128 by 64 pixels in a 256 by 256
    // texture gives a `uv` from 0.25, 0.125 to 0.75, 0.375.
    const auto per = [](Vec2 amount, Vec2 whole) { return Vec2{amount.x / whole.x, amount.y / whole.y}; };

    sprite.texture = GetTexture(entry.description.attribute("texture").as_uint());
    const Vec2 textureSize{float(sprite.texture->width), float(sprite.texture->height)};
    const Vec2 corner = pair("x", "y"), pixels = pair("width", "height");
    sprite.uv = {per(corner, textureSize), per(corner + pixels, textureSize)};

    // The index measures from the top, the canvas from the bottom.
    sprite.size = pair("unitsWide", "unitsHigh");
    const Vec2 full = pair("fullWidth", "fullHeight"), trimmed = pair("left", "top");
    // Places the trimmed pixels within the full picture. With a full height of 50, 10 trimmed from
    // the top and 30 pixels left, the lower edge is at 50 - 10 - 30 = 10; for a sprite 25 units
    // high that is 10 * 25 / 50 = 5 units.
    const Vec2 lowerLeft{trimmed.x, full.y - trimmed.y - pixels.y};
    sprite.content = {per(lowerLeft * sprite.size, full), per((lowerLeft + pixels) * sprite.size, full)};

    Edges& border = sprite.border;
    std::istringstream(entry.description.attribute("border").value()) >> border.left >> border.top >>
        border.right >> border.bottom;
  }

  TexturePtr GetTexture(unsigned number) {
    TextureSlot& slot = textures.at(number);
    if (TexturePtr texture = slot.loaded.lock()) return texture;
    auto texture = std::make_shared<Texture>();
    texture->width = slot.description.attribute("width").as_int();
    texture->height = slot.description.attribute("height").as_int();
    // Holds the archive itself, so pixels can still be decoded after the package is gone. The size
    // is copied because holding the texture from its own function would keep it alive forever.
    texture->decode = [archive = archive, number, width = texture->width, height = texture->height] {
      return DecodeTexture(archive->Read("texture/" + std::to_string(number)), width, height);
    };
    slot.loaded = texture;
    return texture;
  }

  struct TextureSlot {
    pugi::xml_node description;
    // Weak, so that a texture goes when its last user does, while sprites loaded in the meantime
    // share it.
    std::weak_ptr<const Texture> loaded;
  };

  std::shared_ptr<const ZipArchive> archive;
  pugi::xml_document index;
  std::string name;
  /// By the name of their kind. In this order atlases come before the sprites that they hold.
  std::map<std::string, Section, std::less<>> sections;
  std::vector<TextureSlot> textures;
};

Package::Package(std::unique_ptr<Contents> contents) : contents(std::move(contents)) {}
// Defined here because deleting `Contents` needs its full definition, which the header does not
// have.
Package::~Package() = default;

std::shared_ptr<Package> Package::FromFile(const std::filesystem::path& file) {
  return std::shared_ptr<Package>(
      new Package(std::make_unique<Contents>(std::make_shared<ZipArchive>(file))));
}

std::shared_ptr<Package> Package::FromBytes(std::string bytes) {
  return std::shared_ptr<Package>(
      new Package(std::make_unique<Contents>(std::make_shared<ZipArchive>(std::move(bytes)))));
}

const std::string& Package::Name() const { return contents->name; }

void Package::Verify() const { contents->archive->Verify(); }

template <class T>
std::shared_ptr<const T> Package::Load(std::string_view path) {
  // Found as it is written, which is the usual case, and copied only to turn its backslashes.
  std::string turned;
  if (path.find('\\') != std::string_view::npos) {
    turned = path;
    std::ranges::replace(turned, '\\', '/');
    path = turned;
  }
  // `find` rather than the index operator, so that asking for a kind the package lacks adds no
  // empty section.
  const auto section = contents->sections.find(std::string_view(KIND<T>));
  if (section == contents->sections.end()) return nullptr;
  const auto found = section->second.byPath.find(path);
  return found == section->second.byPath.end() ? nullptr : contents->Get<T>(found->second);
}

template <class T>
std::shared_ptr<const T> Package::LoadByName(std::string_view name) {
  const auto section = contents->sections.find(std::string_view(KIND<T>));
  if (section == contents->sections.end()) return nullptr;
  const auto found = section->second.byName.find(name);
  return found == section->second.byName.end() ? nullptr : contents->Get<T>(*found->second);
}

template <class T>
std::vector<std::string> Package::Paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, entry] : contents->sections[KIND<T>].byPath) paths.push_back(path);
  // The map's order is unspecified; sorting makes the result repeatable.
  std::ranges::sort(paths);
  return paths;
}

void Package::ReleaseUnused() {
  for (auto& [kind, section] : contents->sections) {
    for (auto& [path, entry] : section.byPath) {
      // A count of 1 means that only the entry holds the asset. Dropping an atlas first also drops
      // its hold on its sprites, so the same pass can release them when it reaches their section.
      if (entry.loaded.use_count() == 1) entry.loaded.reset();
    }
  }
}

// The templates are defined in this source file, so each kind must be instantiated here for other
// files to link.
#define INSTANTIATE(T, name)                                                  \
  template std::shared_ptr<const T> Package::Load<T>(std::string_view);       \
  template std::shared_ptr<const T> Package::LoadByName<T>(std::string_view); \
  template std::vector<std::string> Package::Paths<T>() const;
VELMORA_ASSET_KINDS(INSTANTIATE)

}  // namespace velmora
