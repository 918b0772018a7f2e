#pragma once

#include <string>

namespace velmora {

/// Something loaded from the built-in resources or a bundle. Assets are shared and never change; one lives as
/// long as someone holds it.
struct Asset {
  virtual ~Asset() = default;
  std::string name;
};

/// A file kept as it is: a table or a database.
struct TextAsset : Asset {
  std::string text;
};

/// The XML of a template.
struct TemplateAsset : Asset {
  std::string path;  ///< Inside its package, for messages.
  std::string text;
};

/// The XML of a rig.
struct RigAsset : Asset {
  std::string path;
  std::string text;
};

}  // namespace velmora
