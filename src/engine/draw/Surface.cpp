#include "engine/draw/Surface.h"

#include <bit>
#include <cstring>
#include <future>
#include <numeric>

#include "engine/base/Callback.h"
#include "engine/draw/BitmapPool.h"
#include "engine/draw/PixelLoop.h"
#include "engine/draw/PixelWorkers.h"

namespace velmora {
namespace {

constexpr int CHANNELS = 4;
/// Surfaces are prepared ahead only up to so many pixels, since each is held whole until it is taken.
constexpr int MAX_PIXELS_AHEAD = 2 << 20;
/// A smaller one is done sooner than it is handed to a worker.
constexpr int MIN_PIXELS_FOR_THREAD = 400 * 400;

// The loops below take a pixel as one word, and work on every other byte of it at once.
using Word = std::uint32_t;
constexpr Word EVEN_BYTES = 0x00FF00FF;
constexpr int ALPHA_SHIFT = 24;
constexpr Word ALPHA = Word{0xFF} << ALPHA_SHIFT;
static_assert(std::endian::native == std::endian::little);

VELMORA_PIXEL_LOOP Word Load(const std::uint8_t* pixel) {
  Word word;
  std::memcpy(&word, pixel, sizeof word);
  return word;
}

/// The even bytes times `level` / 255, rounded.
VELMORA_PIXEL_LOOP Word Scaled(Word word, Word level) {
  const Word product = (word & EVEN_BYTES) * level + 0x00800080;
  return (product + (product >> 8 & EVEN_BYTES)) >> 8 & EVEN_BYTES;
}

/// The mean of the even bytes, rounded.
VELMORA_PIXEL_LOOP Word Mean(Word a, Word b, Word c, Word d) {
  return ((a & EVEN_BYTES) + (b & EVEN_BYTES) + (c & EVEN_BYTES) + (d & EVEN_BYTES) + 0x00020002) >> 2 &
         EVEN_BYTES;
}

VELMORA_PIXEL_LOOP void ApplyTone(Bitmap& bitmap, Surface::Tone tone) {
  std::uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
  for (std::uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += CHANNELS) {
    const float level = tone == Surface::Tone::Grey ? Luminance(pixel[0], pixel[1], pixel[2]) : 255;
    pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(level);
  }
}

VELMORA_PIXEL_LOOP void Premultiply(Bitmap& bitmap) {
  std::uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
  for (std::uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += CHANNELS) {
    const Word word = Load(pixel);
    const Word alpha = word >> ALPHA_SHIFT;
    const Word result = Scaled(word, alpha) | Scaled((word | ALPHA) >> 8, alpha) << 8;
    std::memcpy(pixel, &result, sizeof result);
  }
}

/// Each pixel of the result is the mean of four.
VELMORA_PIXEL_LOOP Bitmap Halved(const Bitmap& whole) {
  Bitmap half{(whole.width + 1) / 2, (whole.height + 1) / 2};
  half.pixels.resize(std::size_t{CHANNELS} * half.width * half.height);
  std::uint8_t* out = half.pixels.data();
  const int stride = whole.width * CHANNELS;
  for (int y = 0; y < whole.height; y += 2) {
    const int down = y + 1 < whole.height ? stride : 0;
    const std::uint8_t* row = whole.pixels.data() + y * stride;
    for (int x = 0; x < whole.width; x += 2, out += CHANNELS) {
      const int right = x + 1 < whole.width ? CHANNELS : 0;
      const std::uint8_t* in = row + x * CHANNELS;
      const Word a = Load(in), b = Load(in + right), c = Load(in + down), d = Load(in + down + right);
      const Word mean = Mean(a, b, c, d) | Mean(a >> 8, b >> 8, c >> 8, d >> 8) << 8;
      std::memcpy(out, &mean, sizeof mean);
    }
  }
  return half;
}

int PixelsOf(const Surface& surface) {
  return surface.texture ? surface.texture->width * surface.texture->height : 0;
}

/// Waits, however the caller leaves, for what the workers were handed: parts of the caller's surfaces.
struct WaitForAll {
  std::vector<std::future<Bitmap>>& results;
  ~WaitForAll() {
    for (std::future<Bitmap>& result : results) {
      if (result.valid()) result.wait();
    }
  }
};

Bitmap Clear() { return {1, 1, {0, 0, 0, 0}}; }

/// The natural tone of a texture at full size, when it has been made ahead.
std::optional<Bitmap> TakenAhead(const Texture& texture) {
  PixelWorkers* workers = PixelWorkers::Find();
  return workers ? workers->ahead.Take(texture) : std::nullopt;
}

Bitmap Copied(const Bitmap& bitmap) {
  Bitmap copy = TakeBitmap(bitmap.width, bitmap.height);
  std::ranges::copy(bitmap.pixels, copy.pixels.begin());
  return copy;
}

bool IsWhole(const Bitmap& bitmap, int width, int height) {
  return bitmap.width == width && bitmap.height == height && width > 0 && height > 0 &&
         std::ssize(bitmap.pixels) == std::int64_t{width} * height * CHANNELS;
}

/// The surfaces of one texture from the pixels that it decoded, or from a part of them whose corners lie on
/// whole squares of the most halved surface's pixels, or on the texture's edges. The natural tone at full
/// size may come `ahead`, already premultiplied; `decoded` is then needed only for the other tones.
std::vector<Bitmap> PrepareFrom(Bitmap decoded, std::span<const Surface> surfaces,
                                std::optional<Bitmap> ahead = std::nullopt) {
  std::vector<Bitmap> results(surfaces.size());
  // Each tone starts from the decoded pixels, and each halving from the one before.
  std::vector<std::size_t> order(surfaces.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {},
                    [&](std::size_t i) { return std::pair(surfaces[i].tone, surfaces[i].halvings); });
  for (auto first = order.begin(); first != order.end();) {
    const Surface::Tone tone = surfaces[*first].tone;
    const auto last =
        std::find_if(first, order.end(), [&](std::size_t i) { return surfaces[i].tone != tone; });
    Bitmap level;
    if (tone == Surface::Tone::Natural && ahead) {
      level = std::move(*ahead);
    } else {
      level = last == order.end() ? std::move(decoded) : Copied(decoded);
      if (tone != Surface::Tone::Natural) ApplyTone(level, tone);
      Premultiply(level);
    }
    for (int halved = 0; first != last; ++first) {
      for (; halved < surfaces[*first].halvings; ++halved)
        GiveBackBitmap(std::exchange(level, Halved(level)));
      if (std::next(first) == last) {
        results[*first] = std::move(level);
      } else if (surfaces[*std::next(first)].halvings == halved) {
        results[*first] = Copied(level);
      } else {
        results[*first] = std::exchange(level, Halved(level));
        ++halved;
      }
    }
  }
  return results;
}

}  // namespace

Bitmap Surface::Prepare() const { return std::move(PrepareTogether(std::span(this, 1)).front()); }

Vec2 Surface::UvScale() const {
  if (halvings == 0) return {1, 1};
  const auto scale = [step = 1 << halvings](int size) {
    return static_cast<float>(size) / ((size + step - 1) / step * step);
  };
  return {scale(texture->width), scale(texture->height)};
}

std::vector<Bitmap> PrepareTogether(std::span<const Surface> surfaces, std::exception_ptr* failure) {
  if (surfaces.empty()) return {};
  const TexturePtr& texture = surfaces.front().texture;
  if (!texture) return std::vector<Bitmap>(surfaces.size(), Bitmap{1, 1, {255, 255, 255, 255}});
  // The natural tone may have been made ahead; the pixels are decoded only when another tone needs them too.
  const auto isNatural = [](const Surface& surface) { return surface.tone == Surface::Tone::Natural; };
  std::optional<Bitmap> ahead;
  if (std::ranges::any_of(surfaces, isNatural)) ahead = TakenAhead(*texture);
  if (ahead && std::ranges::all_of(surfaces, isNatural)) return PrepareFrom({}, surfaces, std::move(ahead));
  Bitmap decoded;
  try {
    decoded = texture->decode();
  } catch (...) {
    if (!failure) throw;
    *failure = std::current_exception();
  }
  if (IsWhole(decoded, decoded.width, decoded.height))
    return PrepareFrom(std::move(decoded), surfaces, std::move(ahead));
  // What the picture made ahead gives is not lost with the rest.
  std::vector<Surface> natural;
  for (const Surface& surface : surfaces) {
    if (ahead && isNatural(surface)) natural.push_back(surface);
  }
  std::vector<Bitmap> fromAhead =
      natural.empty() ? std::vector<Bitmap>{} : PrepareFrom({}, natural, std::move(ahead));
  std::vector<Bitmap> results;
  for (const Surface& surface : surfaces) {
    const auto place = std::ranges::find(natural, surface);
    results.push_back(place == natural.end() ? Clear() : std::move(fromAhead[place - natural.begin()]));
  }
  return results;
}

std::optional<std::vector<SurfacePatch>> PrepareChanges(std::span<const Surface> surfaces, unsigned since) {
  std::vector<SurfacePatch> patches(surfaces.size());
  if (surfaces.empty()) return patches;
  const Texture* texture = surfaces.front().texture.get();
  if (!texture || !texture->changedSince || !texture->decodeBox) return std::nullopt;
  const std::optional<PixelBox> changed = texture->changedSince(since);
  if (!changed) return std::nullopt;
  // A pixel of a halved copy is the mean of a square of the whole, so the box takes in the whole squares of
  // the most halved copy that it touches.
  const int step = 1 << std::ranges::max(surfaces, {}, &Surface::halvings).halvings;
  const PixelBox box{std::max(changed->left, 0) / step * step, std::max(changed->top, 0) / step * step,
                     std::min((changed->right + step - 1) / step * step, texture->width),
                     std::min((changed->bottom + step - 1) / step * step, texture->height)};
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    const int halvings = surfaces[i].halvings;
    const int scale = 1 << halvings;
    patches[i] = {(texture->width + scale - 1) >> halvings, (texture->height + scale - 1) >> halvings,
                  box.left >> halvings, box.top >> halvings};
  }
  if (box.IsEmpty()) return patches;
  Bitmap decoded = texture->decodeBox(box);
  if (!IsWhole(decoded, box.Width(), box.Height())) return std::nullopt;
  std::vector<Bitmap> prepared = PrepareFrom(std::move(decoded), surfaces);
  for (std::size_t i = 0; i < surfaces.size(); ++i) patches[i].pixels = std::move(prepared[i]);
  return patches;
}

bool PutPatch(Bitmap& copy, const SurfacePatch& patch) {
  const Bitmap& part = patch.pixels;
  if (patch.isFresh && patch.width > 0 && patch.height > 0) {
    // Kept for long, so it takes no more memory than it needs, as a block of the pool may.
    copy = {patch.width, patch.height,
            std::vector<std::uint8_t>(std::size_t{CHANNELS} * patch.width * patch.height)};
  }
  if (!IsWhole(copy, patch.width, patch.height)) return false;
  if (part.pixels.empty()) return true;
  if (!IsWhole(part, part.width, part.height) || patch.x < 0 || patch.y < 0 ||
      patch.x + part.width > copy.width || patch.y + part.height > copy.height) {
    return false;
  }
  const std::size_t rowBytes = std::size_t{CHANNELS} * part.width;
  for (int row = 0; row < part.height; ++row) {
    std::memcpy(&copy.pixels[std::size_t{CHANNELS} * ((patch.y + row) * copy.width + patch.x)],
                &part.pixels[rowBytes * row], rowBytes);
  }
  return true;
}

void PrepareSurfaces(std::span<const Surface> surfaces,
                     const std::function<void(const Surface&, Bitmap&)>& take) {
  PixelWorkers* workers = PixelWorkers::Find();
  std::vector<std::future<Bitmap>> results;
  const WaitForAll waitForAll{results};
  int pixelsAhead = 0;
  for (std::size_t next = 0; next < surfaces.size(); ++next) {
    if (next < results.size()) {
      pixelsAhead -= PixelsOf(surfaces[next]);
    } else {
      results.push_back(std::async(std::launch::deferred, &Surface::Prepare, &surfaces[next]));
    }
    for (const Surface& later : surfaces.subspan(results.size())) {
      if (pixelsAhead + PixelsOf(later) > MAX_PIXELS_AHEAD) break;
      pixelsAhead += PixelsOf(later);
      if (workers && PixelsOf(later) >= MIN_PIXELS_FOR_THREAD) {
        results.push_back(workers->Start([&later] { return later.Prepare(); }));
      } else {
        results.push_back(std::async(std::launch::deferred, &Surface::Prepare, &later));
      }
    }
    Bitmap bitmap = Clear();
    Guarded([&] { bitmap = results[next].get(); });
    take(surfaces[next], bitmap);
    GiveBackBitmap(std::move(bitmap));
  }
}

}  // namespace velmora
