#pragma once

#include <functional>
#include <map>
#include <memory>
#include <variant>

#include "pack/Workshop.h"

namespace pugi {
class xml_document;
}

namespace velmora::pack {

inline constexpr const char* BUILT_IN_PACKAGE = "builtin";
/// The bundle that carries the downloaded resource database and text table.
inline constexpr const char* MAIN_BUNDLE = "main";

/// The game's `ResourceType`, as far as sources give rise to it.
enum class RecordType {
  Gameobject = 0,
  Sprite = 1,
  Text = 2,
  Sound = 3,
  ResourceDatabase = 5,
  EmotionDatabase = 6
};

/// A line of a resource database.
struct Record {
  std::string id;
  std::string path;  ///< Inside its package, with forward slashes and no extension.
  RecordType type;
  std::string atlas;
  bool isEffect = false;
  /// The further fields of a sound's or an effect's record, by their names in the game.
  std::map<std::string, std::variant<int, double>> fields;
};

/// An asset that is one file of its package.
struct Asset {
  std::string kind;  ///< "template", "rig", "text" or "sound".
  std::string path;
  std::string source;  ///< For error messages.
  std::string key;     ///< Changes whenever the bytes would.
  /// Called only when the package is written anew, on any thread. Costly work belongs in `Workshop::Cached`.
  std::function<std::string()> make;
};

/// A sprite as its SVG describes it, before it is drawn.
struct SpriteSource {
  std::string id;
  std::string folder;
  std::string source;
  std::string key;
  std::shared_ptr<const std::string> document;
  std::string symbol;  ///< Empty for a whole document.
  double width = 0, height = 0;
  double density = 1;
  std::string border;
};

struct Package {
  std::vector<Asset> assets;
  std::vector<SpriteSource> sprites;
  std::vector<Record> records;
};

/// A file of a package in `assets/`.
struct Source {
  fs::path file;
  std::string package;
  std::string folder;  ///< Inside the package; empty at its top.
  std::string id;
};

/// All that the sources describe, by package. Filling it is cheap: nothing is drawn or synthesised yet.
class Catalog {
 public:
  Catalog(fs::path root, Workshop& workshop) : root(std::move(root)), workshop(workshop) {}

  /// Takes an id for a source. If another has it, that is reported and the answer is false.
  bool Claim(const std::string& id, const std::string& source);

  /// A digest of a file and of all that it includes. Throws when one of them is missing.
  std::string DeepKey(const fs::path& file);

  const fs::path root;
  Workshop& workshop;
  std::map<std::string, Package> packages;
  std::map<std::string, fs::path> textKeys;  ///< The keys of both text tables, each with its file.

 private:
  struct Scanned {
    std::string digest;
    std::vector<fs::path> includes;
  };
  const Scanned& Scan(const fs::path& file);

  std::map<std::string, std::string> owners;
  std::map<std::string, Scanned> scanned;
};

/// An asset whose bytes are known already.
Asset ReadyAsset(std::string kind, std::string path, std::string bytes);

std::string JoinPath(const std::string& folder, const std::string& name);

/// Throws, naming the line, when the text is not well formed.
void ParseXml(pugi::xml_document& document, const std::string& text);

}  // namespace velmora::pack
