#include "engine/draw/Rasterizer.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/draw/PixelLoop.h"
#include "engine/draw/PixelWorkers.h"

namespace velmora {
namespace {

constexpr int CHANNELS = 4;
/// A large area is drawn by the pixel workers at once, in bands of rows of at least so many pixels.
constexpr int MIN_PIXELS_FOR_BAND = 512 * 256;

using Vertex = DrawList::Vertex;
/// A pixel's four channels, worked on at once.
using Bytes = std::uint8_t __attribute__((vector_size(CHANNELS)));
using Levels = float __attribute__((vector_size(CHANNELS * sizeof(float))));

VELMORA_PIXEL_LOOP inline __attribute__((always_inline)) Levels Load(const std::uint8_t* pixel) {
  Bytes bytes;
  std::memcpy(&bytes, pixel, sizeof bytes);
  return __builtin_convertvector(bytes, Levels);
}

/// Where a pixel of a span reads the texture: its four texels, and how far it lies between them.
struct Texels {
  const std::uint8_t* above;
  const std::uint8_t* below;
  int right;
  float across, down;

  /// Whether all four are wholly clear, so that the pixel stays as it is.
  bool IsClear() const { return (above[3] | above[right + 3] | below[3] | below[right + 3]) == 0; }
};

VELMORA_PIXEL_LOOP inline __attribute__((always_inline)) Texels TexelsAt(const Bitmap& texture, Vec2 texel,
                                                                         Vec2 step, int i) {
  const int lastX = texture.width - 1;
  const int lastY = texture.height - 1;
  // Written so that even a NaN ends up within the texture.
  float u = texel.x + step.x * i;
  float v = texel.y + step.y * i;
  u = u > 0 ? (u < lastX ? u : lastX) : 0;
  v = v > 0 ? (v < lastY ? v : lastY) : 0;
  const int x = static_cast<int>(u);
  const int y = static_cast<int>(v);
  const std::uint8_t* above = texture.pixels.data() + (y * texture.width + x) * CHANNELS;
  return {above, y < lastY ? above + texture.width * CHANNELS : above, x < lastX ? CHANNELS : 0, u - x,
          v - y};
}

/// Filters a pixel's texels, blends it over `out`, and writes its colour channels.
VELMORA_PIXEL_LOOP inline __attribute__((always_inline)) void BlendPixel(std::uint8_t* out, const Texels& at,
                                                                         Levels tint) {
  const Levels upper = Load(at.above) * (1 - at.across) + Load(at.above + at.right) * at.across;
  const Levels lower = Load(at.below) * (1 - at.across) + Load(at.below + at.right) * at.across;
  const Levels source = (upper * (1 - at.down) + lower * at.down) * tint;

  // What lies beneath counts for nothing under an opaque pixel, which comes out as the full sum would.
  const Levels blended = source[3] == 255 ? source + 0.5f : source + Load(out) * (1 - source[3] / 255) + 0.5f;
  for (int channel = 0; channel < 3; ++channel) {
    out[channel] = blended[channel] < 255 ? static_cast<std::uint8_t>(blended[channel]) : 255;
  }
}

/// Blends the pixels `first` to `end` of a span of a row, reading the texture from `texel` at the start of
/// the span on by `step` a pixel. A span that is cut thus reads its texels as the whole one does.
VELMORA_PIXEL_LOOP inline __attribute__((always_inline)) void BlendSpan(std::uint8_t* out, int first, int end,
                                                                        const Bitmap& texture, Vec2 texel,
                                                                        Vec2 step, Levels tint) {
  for (int i = first; i < end; ++i, out += CHANNELS) {
    const Texels at = TexelsAt(texture, texel, step, i);
    if (!at.IsClear()) BlendPixel(out, at, tint);
  }
}

#if defined(__x86_64__)
/// Two pixels' channels side by side, in the lanes of one wide vector.
using PairBytes = std::uint8_t __attribute__((vector_size(2 * CHANNELS)));
using PairLevels = float __attribute__((vector_size(2 * CHANNELS * sizeof(float))));

VELMORA_PIXEL_LOOP inline __attribute__((always_inline, target("avx2"))) PairLevels
LoadPair(const std::uint8_t* first, const std::uint8_t* second) {
  PairBytes bytes;
  std::memcpy(&bytes, first, CHANNELS);
  std::memcpy(reinterpret_cast<std::uint8_t*>(&bytes) + CHANNELS, second, CHANNELS);
  return __builtin_convertvector(bytes, PairLevels);
}

VELMORA_PIXEL_LOOP inline __attribute__((always_inline, target("avx2"))) PairLevels Spread(float first,
                                                                                           float second) {
  return PairLevels{first, first, first, first, second, second, second, second};
}

/// The same for processors with wider vectors, two pixels at once. Each lane takes the steps that the one
/// pixel does, and neither version fuses a multiplication with an addition, so the results are the same.
VELMORA_PIXEL_LOOP __attribute__((target("avx2"))) void BlendSpanWide(std::uint8_t* out, int first, int end,
                                                                      const Bitmap& texture, Vec2 texel,
                                                                      Vec2 step, Levels tint) {
  const PairLevels tints = __builtin_shufflevector(tint, tint, 0, 1, 2, 3, 0, 1, 2, 3);
  int i = first;
  for (; i + 1 < end; i += 2, out += 2 * CHANNELS) {
    const Texels a = TexelsAt(texture, texel, step, i);
    const Texels b = TexelsAt(texture, texel, step, i + 1);
    if (a.IsClear() || b.IsClear()) {
      if (!a.IsClear()) BlendPixel(out, a, tint);
      if (!b.IsClear()) BlendPixel(out + CHANNELS, b, tint);
      continue;
    }
    const PairLevels across = Spread(a.across, b.across);
    const PairLevels down = Spread(a.down, b.down);
    const PairLevels upper =
        LoadPair(a.above, b.above) * (1 - across) + LoadPair(a.above + a.right, b.above + b.right) * across;
    const PairLevels lower =
        LoadPair(a.below, b.below) * (1 - across) + LoadPair(a.below + a.right, b.below + b.right) * across;
    const PairLevels source = (upper * (1 - down) + lower * down) * tints;
    // Under an opaque pixel, what lies beneath is weighed by nothing, which adds nothing.
    const PairLevels alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7);
    const PairLevels blended = source + LoadPair(out, out + CHANNELS) * (1 - alpha / 255) + 0.5f;
    for (int channel = 0; channel < 2 * CHANNELS; ++channel) {
      if (channel % CHANNELS == 3) continue;
      out[channel] = blended[channel] < 255 ? static_cast<std::uint8_t>(blended[channel]) : 255;
    }
  }
  if (i < end) BlendSpan(out, i, end, texture, texel, step, tint);
}
#endif

VELMORA_PIXEL_LOOP void BlendSpanPlain(std::uint8_t* out, int first, int end, const Bitmap& texture,
                                       Vec2 texel, Vec2 step, Levels tint) {
  BlendSpan(out, first, end, texture, texel, step, tint);
}

using SpanFunction = void (*)(std::uint8_t*, int, int, const Bitmap&, Vec2, Vec2, Levels);

SpanFunction ChooseSpan() {
#if defined(__x86_64__)
  // This may run before the runtime has looked at the processor itself.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return BlendSpanWide;
#endif
  return BlendSpanPlain;
}

const SpanFunction DrawSpan = ChooseSpan();

/// The first pixel whose centre lies at or after a coordinate. Two triangles that share an edge thus draw
/// each pixel along it once.
int FirstPixel(float coordinate, int limit) {
  return static_cast<int>(std::clamp(std::ceil(coordinate - 0.5f), 0.f, static_cast<float>(limit)));
}

float EdgeAt(Vec2 top, Vec2 bottom, float y) {
  return top.x + (bottom.x - top.x) * (y - top.y) / (bottom.y - top.y);
}

/// Pixels within `area`, whose edges are whole numbers, each at a column and a row from the top left.
struct PixelArea {
  int left, top, right, bottom;
};

void DrawTriangle(SpanFunction drawSpan, Bitmap& frame, const PixelArea& area, const Bitmap& texture,
                  const Vertex& a, const Vertex& b, const Vertex& c) {
  const Transform toPixels{b.position - a.position, c.position - a.position, a.position};
  if (toPixels.Determinant() == 0) return;
  const Vec2 textureSize{static_cast<float>(texture.width), static_cast<float>(texture.height)};
  const Transform toTexels = Transform::From({-0.5f, -0.5f}, 0, textureSize) *
                             Transform{b.uv - a.uv, c.uv - a.uv, a.uv} * toPixels.Inverse();
  const Levels tint = Load(a.color.data()) / 255;

  std::array corners{a.position, b.position, c.position};
  std::ranges::sort(corners, {}, &Vec2::y);
  const auto [top, middle, bottom] = corners;
  const int firstRow = std::max(FirstPixel(top.y, frame.height), area.top);
  const int endRow = std::min(FirstPixel(bottom.y, frame.height), area.bottom);
  for (int row = firstRow; row < endRow; ++row) {
    const float y = row + 0.5f;
    const float longEdge = EdgeAt(top, bottom, y);
    const float shortEdge = y < middle.y ? EdgeAt(top, middle, y) : EdgeAt(middle, bottom, y);
    const int left = FirstPixel(std::min(longEdge, shortEdge), frame.width);
    const int right = FirstPixel(std::max(longEdge, shortEdge), frame.width);
    const int first = std::max(left, area.left);
    const int end = std::min(right, area.right);
    if (first >= end) continue;
    drawSpan(frame.pixels.data() + (row * frame.width + first) * CHANNELS, first - left, end - left, texture,
             toTexels.Point({left + 0.5f, y}), toTexels.xAxis, tint);
  }
}

}  // namespace

Bitmap Rasterizer::Draw(const DrawList& list) {
  surfaces.Stock(list, [](Bitmap& copy, const Bitmap& bitmap) { copy = bitmap; });
  Bitmap frame{list.Width(), list.Height()};
  frame.pixels.resize(std::size_t{CHANNELS} * frame.width * frame.height);
  const Rect whole{{0, 0}, {static_cast<float>(frame.width), static_cast<float>(frame.height)}};
  Redraw(list, std::span(&whole, 1), frame);
  return frame;
}

bool Rasterizer::Prepare(const DrawList& list, SurfaceCache<Bitmap>::Clock::duration budget) {
  struct Put {
    // The bands come in order, so each is added to the end of the copy: its memory is written once, never
    // cleared first.
    void operator()(Bitmap& copy, const Bitmap& bitmap, int firstRow, int rows) const {
      if (firstRow == 0) {
        copy = {bitmap.width, bitmap.height};
        copy.pixels.reserve(bitmap.pixels.size());
      }
      const std::size_t rowBytes = std::size_t{CHANNELS} * bitmap.width;
      copy.pixels.resize(rowBytes * firstRow);
      const auto first = bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * firstRow);
      copy.pixels.insert(copy.pixels.end(), first, first + static_cast<std::ptrdiff_t>(rowBytes * rows));
    }
    // The pixels are drawn from as they were prepared, so they need no copying at all, and the memory of the
    // copy before, as of a page of glyphs that has grown, serves the next picture.
    void operator()(Bitmap& copy, Bitmap&& bitmap) const {
      GiveBackBitmap(std::exchange(copy, std::move(bitmap)));
    }
  };
  return surfaces.StockAhead(list, Put{}, budget);
}

void Rasterizer::Redraw(const DrawList& list, std::span<const Rect> areas, Bitmap& frame,
                        const DrawnRuns& layer) const {
  const SpanFunction drawSpan = isPlain ? BlendSpanPlain : DrawSpan;
  // Draws the rows of an area again, from black or from what lies beneath, with all that touches them.
  const auto redraw = [&](const PixelArea& area) {
    for (int row = area.top; row < area.bottom; ++row) {
      const std::size_t start = std::size_t{CHANNELS} * (row * frame.width + area.left);
      std::uint8_t* pixel = &frame.pixels[start];
      if (layer.beneath) {
        std::memcpy(pixel, &layer.beneath->pixels[start], std::size_t{CHANNELS} * (area.right - area.left));
        continue;
      }
      for (int column = area.left; column < area.right; ++column, pixel += CHANNELS) {
        pixel[0] = pixel[1] = pixel[2] = 0;
        pixel[3] = 255;
      }
    }
    const Rect rect{{static_cast<float>(area.left), static_cast<float>(area.top)},
                    {static_cast<float>(area.right), static_cast<float>(area.bottom)}};
    for (const DrawList::Batch& batch : list.Batches()) {
      const Bitmap* found = surfaces.Find(batch.surface);
      if (!found || batch.bounds.Intersect(rect).IsEmpty()) continue;
      const Bitmap& texture = *found;
      const auto vertex = [&](std::size_t index) { return batch.vertices[batch.indices[index]]; };
      for (std::size_t run = 0, firstIndex = 0; run < batch.runs.size();
           firstIndex = batch.runs[run++].indexEnd) {
        const DrawList::Run& drawn = batch.runs[run];
        if (drawn.sequence < layer.firstRun || drawn.sequence >= layer.endRun ||
            drawn.bounds.Intersect(rect).IsEmpty())
          continue;
        for (std::size_t i = firstIndex; i < static_cast<std::size_t>(batch.runs[run].indexEnd); i += 3) {
          DrawTriangle(drawSpan, frame, area, texture, vertex(i), vertex(i + 1), vertex(i + 2));
        }
      }
    }
  };
  PixelWorkers* workers = PixelWorkers::Find();
  const int width = workers ? workers->Width() : 1;
  for (const Rect& rect : areas) {
    const PixelArea area{std::max(0, static_cast<int>(rect.min.x)), std::max(0, static_cast<int>(rect.min.y)),
                         std::min(frame.width, static_cast<int>(rect.max.x)),
                         std::min(frame.height, static_cast<int>(rect.max.y))};
    if (area.left >= area.right || area.top >= area.bottom) continue;
    // A large area, such as a whole frame, is drawn in bands of rows at once. Each pixel comes out the same
    // whichever band draws it.
    const int rows = area.bottom - area.top;
    const int bands = std::min({width, rows, 1 + (area.right - area.left) * rows / MIN_PIXELS_FOR_BAND});
    const auto drawBand = [&](int band) {
      PixelArea part = area;
      part.top = area.top + rows * band / bands;
      part.bottom = area.top + rows * (band + 1) / bands;
      redraw(part);
    };
    if (bands > 1) {
      workers->Share(bands, drawBand);
    } else {
      drawBand(0);
    }
  }
}

void SavePng(const Bitmap& bitmap, const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width,
                                         bitmap.height, 32, bitmap.width * CHANNELS, SDL_PIXELFORMAT_RGBA32);
  const bool isSaved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!isSaved) throw std::runtime_error("Cannot write " + path.string() + ": " + SDL_GetError());
}

}  // namespace velmora
