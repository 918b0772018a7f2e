#pragma once

#include <map>
#include <string>
#include <vector>

namespace velmora {

/// The bytes of an archive that holds these files, by their names.
std::string ZipOf(const std::map<std::string, std::string>& files);

/// Puts a small package together in memory, as the asset build would.
class TestPackage {
 public:
  explicit TestPackage(std::string name) : name(std::move(name)) {}

  TestPackage& Text(const std::string& path, std::string text) { return Add("text", path, std::move(text)); }
  /// Silence of that length.
  TestPackage& Sound(const std::string& path, float seconds);
  /// Sprites without pixels.
  TestPackage& Atlas(const std::string& path, const std::vector<std::string>& spriteNames);
  TestPackage& Add(const std::string& kind, const std::string& path, std::string bytes);

  std::string Bytes() const;

  const std::string name;

 private:
  std::string index = "<texture width='1' height='1'/>";
  std::map<std::string, std::string> files;
};

}  // namespace velmora
