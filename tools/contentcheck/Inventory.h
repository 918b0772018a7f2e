#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace velmora::contentcheck {

enum class Kind { Sprite, Template, Rig, Sound, Text, Bundle };

/// A name by which something asks for a resource.
struct Reference {
  Kind Of{};
  std::string Name;
  std::string From;
};

/// What the asset build has made, and what its templates ask for. The build itself sees to it that a text has
/// all four languages.
class Inventory {
 public:
  /// Reads the built-in resources and the bundles of a data folder.
  explicit Inventory(const std::filesystem::path& dataFolder);

  bool Has(Kind kind, const std::string& name) const;

  std::vector<Reference> TemplateReferences;

 private:
  void AddPackage(const std::filesystem::path& file);
  void AddDatabase(const std::string& json);
  void AddTexts(const std::string& table);
  void AddTemplate(const std::string& path, const std::string& xml);
  void Add(Kind kind, const std::string& name);

  std::set<std::pair<Kind, std::string>> names;
};

}  // namespace velmora::contentcheck
