#include "engine/draw/Rasterizer.h"

#include <SDL_image.h>

#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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
/// Eight coordinates held within the texture, as `TexelsAt` holds one, so that even a NaN ends up there.
VELMORA_PIXEL_LOOP inline __attribute__((always_inline, target("avx2"))) __m256 Within(__m256 coordinate,
                                                                                       __m256 last) {
  const __m256 below = _mm256_blendv_ps(last, coordinate, _mm256_cmp_ps(coordinate, last, _CMP_LT_OQ));
  return _mm256_and_ps(below, _mm256_cmp_ps(coordinate, _mm256_setzero_ps(), _CMP_GT_OQ));
}

/// One channel of eight pixels.
VELMORA_PIXEL_LOOP inline __attribute__((always_inline, target("avx2"))) __m256 Channel(__m256i pixels,
                                                                                        int index) {
  return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(pixels, 8 * index), _mm256_set1_epi32(255)));
}

/// How many texels in a row `Pick` reads.
constexpr int WINDOW = 16;

/// The texels of a row at the given offsets from `window`, each less than `WINDOW`.
VELMORA_PIXEL_LOOP inline __attribute__((always_inline, target("avx2"))) __m256i Pick(const int* window,
                                                                                      __m256i offsets) {
  // A permutation reads the offsets' lowest three bits, so it takes the first half or the second.
  const __m256i first =
      _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(window)), offsets);
  const __m256i second =
      _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(window + 8)), offsets);
  return _mm256_blendv_epi8(first, second, _mm256_cmpgt_epi32(offsets, _mm256_set1_epi32(7)));
}

/// The same for processors with wider vectors, eight pixels at once, a channel of all eight in each vector.
/// Each lane takes the steps that the plain blend takes for its pixel and channel, and neither version fuses
/// a multiplication with an addition, so the results are the same.
VELMORA_PIXEL_LOOP __attribute__((target("avx2"))) void BlendSpanWide(std::uint8_t* out, int first, int end,
                                                                      const Bitmap& texture, Vec2 texel,
                                                                      Vec2 step, Levels tint) {
  constexpr int LANES = 8;
  const auto* texels = reinterpret_cast<const int*>(texture.pixels.data());
  const __m256i width = _mm256_set1_epi32(texture.width);
  const __m256i lastX = _mm256_set1_epi32(texture.width - 1);
  const __m256i lastY = _mm256_set1_epi32(texture.height - 1);
  const __m256 lastU = _mm256_cvtepi32_ps(lastX);
  const __m256 lastV = _mm256_cvtepi32_ps(lastY);
  const __m256 one = _mm256_set1_ps(1);
  const __m256 full = _mm256_set1_ps(255);
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
  const int texelCount = texture.width * texture.height;
  int i = first;
  for (; i + LANES <= end; i += LANES, out += LANES * CHANNELS) {
    // For any frame's width this is `float(i + lane)` exactly, so each lane reads where the plain blend does.
    const __m256 at = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(i)), lanes);
    const __m256 u =
        Within(_mm256_add_ps(_mm256_set1_ps(texel.x), _mm256_mul_ps(_mm256_set1_ps(step.x), at)), lastU);
    const __m256 v =
        Within(_mm256_add_ps(_mm256_set1_ps(texel.y), _mm256_mul_ps(_mm256_set1_ps(step.y), at)), lastV);
    const __m256i x = _mm256_cvttps_epi32(u);
    const __m256i y = _mm256_cvttps_epi32(v);
    const __m256i above = _mm256_add_epi32(_mm256_mullo_epi32(y, width), x);
    // A comparison gives -1 where it holds, so subtracting it steps one texel on.
    const __m256i right = _mm256_sub_epi32(above, _mm256_cmpgt_epi32(lastX, x));
    const __m256i below = _mm256_add_epi32(above, _mm256_and_si256(_mm256_cmpgt_epi32(lastY, y), width));
    const __m256i belowRight = _mm256_sub_epi32(below, _mm256_cmpgt_epi32(lastX, x));
    __m256i texelsAbove, texelsAboveRight, texelsBelow, texelsBelowRight;
    // The eight pixels' texels, and those to their right, mostly lie within a few texels of one row of the
    // texture or of two, which are read at once rather than one by one. Along a span each coordinate only
    // grows or only shrinks, so the first lane and the last hold its least and its greatest.
    const int firstX = _mm256_cvtsi256_si32(x);
    const int lastLaneX = _mm256_extract_epi32(x, LANES - 1);
    const int firstY = _mm256_cvtsi256_si32(y);
    const int lastLaneY = _mm256_extract_epi32(y, LANES - 1);
    const int left = std::min(firstX, lastLaneX);
    const int farthest = std::max(firstX, lastLaneX);
    const int top = std::min(firstY, lastLaneY);
    const int bottom = std::max(firstY, lastLaneY);
    // Rows as `below` steps them, none past the last.
    const int next = std::min(top + 1, texture.height - 1);
    const int afterNext = std::min(top + 2, texture.height - 1);
    if (farthest - left < WINDOW - 1 && farthest < texture.width - 1 && bottom - top <= 1 &&
        afterNext * texture.width + left + WINDOW <= texelCount) {
      const __m256i offset = _mm256_sub_epi32(x, _mm256_set1_epi32(left));
      const __m256i offsetRight = _mm256_add_epi32(offset, _mm256_set1_epi32(1));
      const int* const firstRow = texels + top * texture.width + left;
      const int* const nextRow = texels + next * texture.width + left;
      texelsAbove = Pick(firstRow, offset);
      texelsAboveRight = Pick(firstRow, offsetRight);
      texelsBelow = Pick(nextRow, offset);
      texelsBelowRight = Pick(nextRow, offsetRight);
      if (bottom > top) {
        // The pixels that read the next row read the one after it below.
        const __m256i isNext = _mm256_cmpgt_epi32(y, _mm256_set1_epi32(top));
        const int* const rowAfter = texels + afterNext * texture.width + left;
        texelsAbove = _mm256_blendv_epi8(texelsAbove, texelsBelow, isNext);
        texelsAboveRight = _mm256_blendv_epi8(texelsAboveRight, texelsBelowRight, isNext);
        texelsBelow = _mm256_blendv_epi8(texelsBelow, Pick(rowAfter, offset), isNext);
        texelsBelowRight = _mm256_blendv_epi8(texelsBelowRight, Pick(rowAfter, offsetRight), isNext);
      }
    } else {
      texelsAbove = _mm256_i32gather_epi32(texels, above, 4);
      texelsAboveRight = _mm256_i32gather_epi32(texels, right, 4);
      texelsBelow = _mm256_i32gather_epi32(texels, below, 4);
      texelsBelowRight = _mm256_i32gather_epi32(texels, belowRight, 4);
    }
    const __m256i alphas = _mm256_and_si256(_mm256_or_si256(_mm256_or_si256(texelsAbove, texelsAboveRight),
                                                            _mm256_or_si256(texelsBelow, texelsBelowRight)),
                                            alphaBits);
    const __m256i isClear = _mm256_cmpeq_epi32(alphas, _mm256_setzero_si256());
    if (_mm256_movemask_epi8(isClear) == -1) continue;

    const __m256 across = _mm256_sub_ps(u, _mm256_cvtepi32_ps(x));
    const __m256 down = _mm256_sub_ps(v, _mm256_cvtepi32_ps(y));
    const __m256 notAcross = _mm256_sub_ps(one, across);
    const __m256 notDown = _mm256_sub_ps(one, down);
    std::array<__m256, CHANNELS> source;
    for (int c = 0; c < CHANNELS; ++c) {
      const __m256 upper = _mm256_add_ps(_mm256_mul_ps(Channel(texelsAbove, c), notAcross),
                                         _mm256_mul_ps(Channel(texelsAboveRight, c), across));
      const __m256 lower = _mm256_add_ps(_mm256_mul_ps(Channel(texelsBelow, c), notAcross),
                                         _mm256_mul_ps(Channel(texelsBelowRight, c), across));
      source[c] = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(upper, notDown), _mm256_mul_ps(lower, down)),
                                _mm256_set1_ps(tint[c]));
    }
    // Under an opaque pixel, what lies beneath is weighed by nothing, which adds nothing.
    const __m256 beneath = _mm256_sub_ps(one, _mm256_div_ps(source[3], full));
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
    __m256i after = _mm256_and_si256(before, alphaBits);
    for (int c = 0; c < 3; ++c) {
      const __m256 blended = _mm256_add_ps(
          _mm256_add_ps(source[c], _mm256_mul_ps(Channel(before, c), beneath)), _mm256_set1_ps(0.5f));
      // The minimum is the second where the first is not less, as a NaN is not.
      const __m256i levels = _mm256_cvttps_epi32(_mm256_min_ps(blended, full));
      after = _mm256_or_si256(after, _mm256_slli_epi32(levels, 8 * c));
    }
    // Where all four texels are clear the pixel stays as it is.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(after, before, isClear));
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
  struct Fill {
    void operator()(Bitmap& copy, const Bitmap& bitmap) const { copy = bitmap; }
    bool operator()(Bitmap& copy, const SurfacePatch& patch) const { return PutPatch(copy, patch); }
  };
  surfaces.Stock(list, Fill{});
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
    // Nothing draws from the copies meanwhile, so a page of glyphs that has grown takes its new ones in
    // place.
    bool operator()(Bitmap& copy, const SurfacePatch& patch) const { return PutPatch(copy, patch); }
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
