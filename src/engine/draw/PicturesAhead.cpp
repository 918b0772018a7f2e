#include "engine/draw/PicturesAhead.h"

#include <algorithm>
#include <map>

#include "engine/draw/PixelWorkers.h"
#include "engine/draw/Surface.h"

namespace velmora {
namespace {

std::size_t BytesOf(const Texture& texture) { return std::size_t{4} * texture.width * texture.height; }

/// A picture that holds no more memory than it needs, since it is kept for a while: one made in a block of
/// the pool may hold far more, and the block goes back to it.
void MakeSnug(Bitmap& bitmap) {
  constexpr std::size_t SPARE_SHARE = 8;
  if (bitmap.pixels.capacity() - bitmap.pixels.size() <= bitmap.pixels.size() / SPARE_SHARE) return;
  Bitmap snug{bitmap.width, bitmap.height, {bitmap.pixels.begin(), bitmap.pixels.end()}};
  GiveBackBitmap(std::exchange(bitmap, std::move(snug)));
}

}  // namespace

void PicturesAhead::Want(std::span<const TexturePtr> textures, PixelWorkers& workers,
                         const std::function<bool(const Texture&)>& isHeld) {
  std::vector<Entry> starting;
  {
    const std::scoped_lock lock(mutex);
    const long now = ++wants;
    std::map<const Texture*, std::size_t> places;
    for (std::size_t place = 0; place < textures.size(); ++place)
      places.try_emplace(textures[place].get(), place);
    // A picture that the renderer has made for itself is of no more use, nor is one whose texture nobody
    // else holds: a later load of it would be another texture. One that failed is not tried again while it
    // is wanted.
    std::erase_if(entries, [&](const Entry& entry) {
      const bool isWanted = places.contains(entry.texture.get());
      const bool hasFailed = entry.result->isDone && !entry.result->bitmap;
      const bool isLetGo = entry.texture.use_count() == 1;
      return (isHeld && isHeld(*entry.texture)) || (!isWanted && (hasFailed || isLetGo));
    });
    std::size_t bytes = 0;
    for (const Entry& entry : entries) bytes += entry.bytes;

    // Room is made from the pictures no longer wanted, the longest unwanted first, and then from those that
    // come later in the order than the one that needs it, the last first.
    const auto giveWay = [&](std::size_t place) {
      const auto rank = [&](const Entry& entry) {
        const auto found = places.find(entry.texture.get());
        return found == places.end() ? std::pair(true, -entry.lastWanted)
                                     : std::pair(false, long(found->second));
      };
      const auto last = std::ranges::max_element(entries, {}, rank);
      if (last == entries.end()) return false;
      const auto [isUnwanted, order] = rank(*last);
      if (!isUnwanted && order <= long(place)) return false;
      bytes -= last->bytes;
      entries.erase(last);
      return true;
    };
    for (std::size_t place = 0; place < textures.size(); ++place) {
      const TexturePtr& texture = textures[place];
      if (!texture || !texture->isSteady || places.at(texture.get()) != place) continue;
      if (isHeld && isHeld(*texture)) continue;
      if (const auto found = FindEntry(*texture); found != entries.end()) {
        found->lastWanted = now;
        continue;
      }
      const std::size_t needed = BytesOf(*texture);
      if (needed == 0 || needed > maxBytes) continue;
      while (bytes + needed > maxBytes && giveWay(place)) {
      }
      if (bytes + needed > maxBytes) continue;
      bytes += needed;
      starting.push_back(
          entries.emplace_back(Entry{texture, texture->revision, needed, std::make_shared<Result>(), now}));
    }
  }
  for (Entry& entry : starting) {
    workers.StartSpare(
        [this, texture = std::move(entry.texture), result = std::move(entry.result)]() mutable {
          std::optional<Bitmap> bitmap;
          try {
            bitmap = Surface{texture}.Prepare();
            MakeSnug(*bitmap);
          } catch (...) {
            // The frame that draws it decodes it again, and tells what went wrong.
            bitmap.reset();
          }
          // Let go first: the texture's holders tell whether the game still wants it.
          texture.reset();
          const std::scoped_lock lock(mutex);
          result->bitmap = std::move(bitmap);
          result->isDone = true;
        });
  }
}

std::optional<Bitmap> PicturesAhead::Take(const Texture& texture) {
  const std::scoped_lock lock(mutex);
  const auto found = FindEntry(texture);
  if (found == entries.end() || !IsReady(*found) || found->revision != texture.revision) return std::nullopt;
  std::optional<Bitmap> bitmap = std::move(found->result->bitmap);
  entries.erase(found);
  return bitmap;
}

bool PicturesAhead::IsReady(const Texture& texture) const {
  const std::scoped_lock lock(mutex);
  const auto found =
      std::ranges::find(entries, &texture, [](const Entry& entry) { return entry.texture.get(); });
  // One made of an earlier revision would not be taken, and the frame would then decode the picture itself.
  return found != entries.end() && IsReady(*found) && found->revision == texture.revision;
}

bool PicturesAhead::Holds(const Texture& texture) const {
  const std::scoped_lock lock(mutex);
  return std::ranges::any_of(entries, [&](const Entry& entry) { return entry.texture.get() == &texture; });
}

std::size_t PicturesAhead::Bytes() const {
  const std::scoped_lock lock(mutex);
  std::size_t bytes = 0;
  for (const Entry& entry : entries) bytes += entry.bytes;
  return bytes;
}

std::vector<PicturesAhead::Entry>::iterator PicturesAhead::FindEntry(const Texture& texture) {
  return std::ranges::find(entries, &texture, [](const Entry& entry) { return entry.texture.get(); });
}

}  // namespace velmora
