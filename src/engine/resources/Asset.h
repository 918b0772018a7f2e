#pragma once

#include <string>

namespace velmora {

/// Something loaded from the built-in resources or a bundle. Assets are shared and never change; one lives as
/// long as someone holds it.
struct Asset {
  virtual ~Asset() = default;
  std::string name;
};

/// A file kept as it is: a table, a database, or the XML of a template or a rig.
struct TextAsset : Asset {
  std::string text;
};

}  // namespace velmora
