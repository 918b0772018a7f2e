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

}  // namespace

Bitmap Surface::Prepare() const { return std::move(PrepareTogether(std::span(this, 1)).front()); }

Vec2 Surface::UvScale() const {
  if (halvings == 0) return {1, 1};
  const auto scale = [step = 1 << halvings](int size) {
    return static_cast<float>(size) / ((size + step - 1) / step * step);
  };
  return {scale(texture->width), scale(texture->height)};
}

std::vector<Bitmap> PrepareTogether(std::span<const Surface> surfaces) {
  std::vector<Bitmap> results(surfaces.size());
  if (surfaces.empty()) return results;
  const TexturePtr& texture = surfaces.front().texture;
  if (!texture) {
    std::ranges::fill(results, Bitmap{1, 1, {255, 255, 255, 255}});
    return results;
  }
  // Each tone starts from the decoded pixels, and each halving from the one before.
  std::vector<std::size_t> order(surfaces.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {},
                    [&](std::size_t i) { return std::pair(surfaces[i].tone, surfaces[i].halvings); });
  const auto toneOf = [&](auto place) { return surfaces[*place].tone; };
  // The natural tone, which comes first, may have been made ahead.
  std::optional<Bitmap> ahead;
  if (toneOf(order.begin()) == Surface::Tone::Natural) ahead = TakenAhead(*texture);
  Bitmap decoded;
  if (!ahead || toneOf(std::prev(order.end())) != Surface::Tone::Natural) {
    decoded = texture->decode();
    const bool isWhole =
        decoded.width > 0 && decoded.height > 0 &&
        std::ssize(decoded.pixels) == std::int64_t{decoded.width} * decoded.height * CHANNELS;
    if (!isWhole) {
      std::ranges::fill(results, Clear());
      return results;
    }
  }

  for (auto first = order.begin(); first != order.end();) {
    const Surface::Tone tone = toneOf(first);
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
