#pragma once

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "engine/draw/DrawList.h"

namespace velmora {

/// A renderer's own copies of surfaces: those of the frame that it draws, and the most recent of the others.
template <class Copy>
class SurfaceCache {
 public:
  /// How much is kept beyond what the frame needs, so that a blink or a closed popup costs no decoding.
  static constexpr std::size_t SPARE_BYTES = 8 << 20;

  /// Makes the copies that the frame lacks. `fill` puts a prepared bitmap into a copy, which is an empty one
  /// or that of the texture's last revision.
  template <class Fill>
  void Stock(const DrawList& list, Fill fill) {
    ++frame;
    std::vector<Surface> lacking;
    for (const DrawList::Batch& batch : list.Batches()) {
      const auto [place, isNew] = entries.try_emplace(KeyOf(batch.surface));
      Entry& entry = place->second;
      const bool isOther = isNew || entry.texture.lock() != batch.surface.texture;
      if (isOther) entry = {batch.surface.texture};
      if (std::exchange(entry.revision, batch.revision) != batch.revision || isOther)
        lacking.push_back(batch.surface);
      entry.lastDrawn = frame;
    }
    for (const Surface& surface : list.kept) {
      const auto place = entries.find(KeyOf(surface));
      if (place != entries.end() && place->second.texture.lock() == surface.texture)
        place->second.lastDrawn = frame;
    }
    Trim();
    PrepareSurfaces(lacking, [&](const Surface& surface, const Bitmap& bitmap) {
      Entry& entry = entries.at(KeyOf(surface));
      entry.bytes = bitmap.pixels.size();
      fill(entry.copy, bitmap);
    });
  }

  /// For a surface of the frame that was stocked last.
  const Copy& Get(const Surface& surface) const { return entries.at(KeyOf(surface)).copy; }

  void Clear() { entries.clear(); }

 private:
  using Key = std::tuple<const Texture*, Surface::Tone, int>;
  struct Entry {
    std::weak_ptr<const Texture> texture;
    unsigned revision = 0;
    long lastDrawn = 0;
    std::size_t bytes = 0;
    Copy copy;
  };

  static Key KeyOf(const Surface& surface) { return {surface.texture.get(), surface.tone, surface.halvings}; }

  /// Drops the copies of textures that are gone, and then those that were drawn longest ago.
  void Trim() {
    std::erase_if(entries, [](const auto& entry) {
      return std::get<const Texture*>(entry.first) && entry.second.texture.expired();
    });
    std::size_t spare = 0;
    for (const auto& [key, entry] : entries) spare += entry.lastDrawn == frame ? 0 : entry.bytes;
    while (spare > SPARE_BYTES) {
      const auto oldest =
          std::ranges::min_element(entries, {}, [](const auto& entry) { return entry.second.lastDrawn; });
      spare -= oldest->second.bytes;
      entries.erase(oldest);
    }
  }

  std::map<Key, Entry> entries;
  long frame = 0;
};

}  // namespace velmora
