#include "engine/draw/PicturesAhead.h"

#include <algorithm>
#include <map>

#include "engine/draw/PixelWorkers.h"
#include "engine/draw/Surface.h"

namespace velmora {
namespace {

std::size_t BytesOf(const Texture& texture) { return std::size_t{4} * texture.width * texture.height; }

}  // namespace

void PicturesAhead::Want(std::span<const TexturePtr> textures, PixelWorkers& workers,
                         const std::function<bool(const Texture&)>& isHeld) {
  std::vector<Entry> starting;
  {
    const std::scoped_lock lock(mutex);
    std::map<const Texture*, std::size_t> places;
    for (std::size_t place = 0; place < textures.size(); ++place)
      places.try_emplace(textures[place].get(), place);
    // A picture that no open screen leads to any more is of no use, nor is one that the renderer has made
    // for itself, nor one whose texture the game has let go: a later load of it would be another texture.
    // One that failed is not tried again while it is wanted.
    std::erase_if(entries, [&](const Entry& entry) {
      const TexturePtr texture = entry.texture.lock();
      return !texture || !places.contains(texture.get()) || (isHeld && isHeld(*texture));
    });
    std::size_t bytes = 0;
    for (const Entry& entry : entries) bytes += entry.bytes;

    // Room is made from those that come later in the order than the one that needs it, the last first.
    const auto giveWay = [&](std::size_t place) {
      const auto rank = [&](const Entry& entry) { return places.at(entry.key); };
      const auto last = std::ranges::max_element(entries, {}, rank);
      if (last == entries.end() || rank(*last) <= place) return false;
      bytes -= last->bytes;
      entries.erase(last);
      return true;
    };
    for (std::size_t place = 0; place < textures.size(); ++place) {
      const TexturePtr& texture = textures[place];
      if (!texture || !texture->isSteady || places.at(texture.get()) != place) continue;
      if (isHeld && isHeld(*texture)) continue;
      if (FindEntry(*texture) != entries.end()) continue;
      const std::size_t needed = BytesOf(*texture);
      if (needed == 0 || needed > maxBytes) continue;
      while (bytes + needed > maxBytes && giveWay(place)) {
      }
      if (bytes + needed > maxBytes) continue;
      bytes += needed;
      starting.push_back(entries.emplace_back(
          Entry{texture, texture.get(), texture->revision, needed, std::make_shared<Result>()}));
    }
  }
  for (Entry& entry : starting) {
    // The work holds the texture only while it runs, so that one that the game lets go meanwhile is freed,
    // and its picture is not made.
    workers.StartSpare([this, texture = std::move(entry.texture), result = std::move(entry.result)] {
      std::optional<Bitmap> bitmap;
      if (TexturePtr held = texture.lock()) {
        try {
          bitmap = Surface{held}.Prepare();
          MakeSnug(*bitmap);
        } catch (...) {
          // The frame that draws it decodes it again, and tells what went wrong.
          bitmap.reset();
        }
      }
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
  const auto found = FindEntry(texture);
  // One made of an earlier revision would not be taken, and the frame would then decode the picture itself.
  return found != entries.end() && IsReady(*found) && found->revision == texture.revision;
}

bool PicturesAhead::Holds(const Texture& texture) const {
  const std::scoped_lock lock(mutex);
  return FindEntry(texture) != entries.end();
}

std::size_t PicturesAhead::Bytes() const {
  const std::scoped_lock lock(mutex);
  std::size_t bytes = 0;
  for (const Entry& entry : entries) bytes += entry.bytes;
  return bytes;
}

std::vector<PicturesAhead::Entry>::const_iterator PicturesAhead::FindEntry(const Texture& texture) const {
  // The caller holds the texture, so an entry of another that lay at its place has let its own go.
  return std::ranges::find_if(
      entries, [&](const Entry& entry) { return entry.key == &texture && !entry.texture.expired(); });
}

}  // namespace velmora
