#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/draw/Sprite.h"

namespace velmora {

class PixelWorkers;

/// Pictures prepared on the pixel workers before any frame asks for them: those of the screens that the
/// open one leads to, so that the first frame of the next finds them ready. Each is what `Surface::Prepare`
/// makes of a texture in its natural tone at full size, and the first surfaces made of that texture take it
/// in place of decoding (`PrepareTogether`). Together they hold at most `MAX_BYTES`. The game's thread asks
/// for them, and any thread may take one. The engine's pixel workers hold it.
class PicturesAhead {
 public:
  /// About two screens' worth of large pictures.
  static constexpr std::size_t MAX_BYTES = 48 << 20;

  explicit PicturesAhead(std::size_t maxBytes = MAX_BYTES) : maxBytes(maxBytes) {}

  /// Wants the pictures of these textures, the first most, in place of those wanted before. Those that are
  /// neither ready nor on their way are prepared on the workers' spare thread as far as they fit; where one
  /// needs room, those that come after it give way, the last first. Those no longer wanted are dropped, and
  /// so are those that `isHeld` says the renderer holds already. It holds no texture alive: the picture of
  /// one that the game lets go is dropped, since a later load makes another texture.
  void Want(std::span<const TexturePtr> textures, PixelWorkers& workers,
            const std::function<bool(const Texture&)>& isHeld = {});

  /// The picture of a texture, taken out, once it is ready. None while it is on its way: a frame that
  /// needs it makes its own rather than wait.
  std::optional<Bitmap> Take(const Texture& texture);

  /// Whether the picture of a texture is ready to be taken.
  bool IsReady(const Texture& texture) const;
  /// Whether it is ready or on its way.
  bool Holds(const Texture& texture) const;
  /// What the pictures ready and on their way take.
  std::size_t Bytes() const;

 private:
  /// Where a worker leaves a picture, which outlives its entry when that is dropped meanwhile.
  struct Result {
    std::optional<Bitmap> bitmap;
    bool isDone = false;
  };
  struct Entry {
    std::weak_ptr<const Texture> texture;
    /// Where that lies, to find it by.
    const Texture* key = nullptr;
    /// That of the texture when its picture was started.
    unsigned revision = 0;
    std::size_t bytes = 0;
    std::shared_ptr<Result> result;
  };

  /// Under the lock.
  std::vector<Entry>::const_iterator FindEntry(const Texture& texture) const;
  bool IsReady(const Entry& entry) const { return entry.result->isDone && entry.result->bitmap; }

  const std::size_t maxBytes;
  mutable std::mutex mutex;
  std::vector<Entry> entries;
};

}  // namespace velmora
