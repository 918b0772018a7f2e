#pragma once

#include <map>
#include <optional>
#include <tuple>

#include "engine/draw/Sprite.h"

namespace velmora {

/// A texture in one of the forms that it is drawn in. The renderers have no shaders and no mipmaps, so a grey
/// or a much reduced picture is drawn from a copy that is made on first use.
struct Surface {
  enum class Tone { Natural, Grey, White };
  /// With more halvings, neighbours in an atlas would run into each other.
  static constexpr int MAX_HALVINGS = 2;

  /// The pixels, with their opacity multiplied in so that filtering leaves no dark fringes.
  Bitmap Prepare() const;
  /// What texture coordinates are multiplied by, since a halved size is rounded up.
  Vec2 UvScale() const;

  bool operator==(const Surface&) const = default;

  /// Without one the surface is plain white.
  TexturePtr texture;
  Tone tone = Tone::Natural;
  int halvings = 0;
};

/// How light a colour looks.
constexpr float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

/// A renderer's own copies of surfaces. Each lasts as long as someone else holds its texture.
template <class Copy>
class SurfaceCache {
 public:
  /// `make` turns a prepared bitmap into a copy.
  template <class Make>
  const Copy& Get(const Surface& surface, Make make) {
    const unsigned revision = surface.texture ? surface.texture->revision : 0;
    Entry& entry = entries[{surface.texture.get(), surface.tone, surface.halvings}];
    if (entry.revision != revision || entry.texture.lock() != surface.texture) {
      entry = {surface.texture, revision, make(surface.Prepare())};
    }
    return entry.copy;
  }

  void DropUnheld() {
    std::erase_if(entries, [](const auto& entry) {
      return std::get<const Texture*>(entry.first) && entry.second.texture.expired();
    });
  }
  void Clear() { entries.clear(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> texture;
    std::optional<unsigned> revision;
    Copy copy;
  };
  std::map<std::tuple<const Texture*, Surface::Tone, int>, Entry> entries;
};

}  // namespace velmora
