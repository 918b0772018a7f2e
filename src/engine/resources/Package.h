#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/resources/Asset.h"

namespace velmora {

/// An archive of assets, as the asset build writes it: the built-in resources, or one bundle. What has been
/// loaded from it stays usable after it is gone.
///
/// The kinds of asset T are `Sprite`, `SpriteAtlas`, `TextAsset`, `TemplateAsset`, `RigAsset` and
/// `AudioClip`.
class Package {
 public:
  /// Both throw when it is not a sound package.
  static std::shared_ptr<Package> FromFile(const std::filesystem::path& file);
  static std::shared_ptr<Package> FromBytes(std::string bytes);
  ~Package();

  const std::string& Name() const;

  /// By its path, with either slash and no extension. Null when there is none of that kind. While someone
  /// holds an asset, every load gives the same one.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path);
  /// By the last part of its path.
  template <class T>
  std::shared_ptr<const T> LoadByName(std::string_view name);
  template <class T>
  std::vector<std::string> Paths() const;

  /// Forgets the assets that nobody else holds.
  void ReleaseUnused();

  /// Reads every file in it, and throws when one is damaged.
  void Verify() const;

 private:
  struct Contents;
  explicit Package(std::unique_ptr<Contents> contents);

  std::unique_ptr<Contents> contents;
};

}  // namespace velmora
