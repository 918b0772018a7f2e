#include "engine/draw/Rasterizer.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/draw/PixelLoop.h"

namespace velmora {
namespace {

constexpr int CHANNELS = 4;

using Vertex = DrawList::Vertex;
/// A pixel's four channels, worked on at once.
using Bytes = std::uint8_t __attribute__((vector_size(CHANNELS)));
using Levels = float __attribute__((vector_size(CHANNELS * sizeof(float))));

VELMORA_PIXEL_LOOP Levels Load(const std::uint8_t* pixel) {
  Bytes bytes;
  std::memcpy(&bytes, pixel, sizeof bytes);
  return __builtin_convertvector(bytes, Levels);
}

/// Blends `count` pixels of a row, reading the texture from `texel` on by `step` a pixel.
VELMORA_PIXEL_LOOP void DrawSpan(std::uint8_t* out, int count, const Bitmap& texture, Vec2 texel, Vec2 step,
                                 Levels tint) {
  const std::uint8_t* pixels = texture.pixels.data();
  const int lastX = texture.width - 1;
  const int lastY = texture.height - 1;
  for (int i = 0; i < count; ++i, out += CHANNELS) {
    // Written so that even a NaN ends up within the texture.
    float u = texel.x + step.x * i;
    float v = texel.y + step.y * i;
    u = u > 0 ? (u < lastX ? u : lastX) : 0;
    v = v > 0 ? (v < lastY ? v : lastY) : 0;
    const int x = static_cast<int>(u);
    const int y = static_cast<int>(v);

    const std::uint8_t* above = pixels + (y * texture.width + x) * CHANNELS;
    const std::uint8_t* below = y < lastY ? above + texture.width * CHANNELS : above;
    const int right = x < lastX ? CHANNELS : 0;
    if ((above[3] | above[right + 3] | below[3] | below[right + 3]) == 0) continue;
    const float across = u - x;
    const float down = v - y;
    const Levels upper = Load(above) * (1 - across) + Load(above + right) * across;
    const Levels lower = Load(below) * (1 - across) + Load(below + right) * across;
    const Levels source = (upper * (1 - down) + lower * down) * tint;

    const Levels blended = source + Load(out) * (1 - source[3] / 255) + 0.5f;
    for (int channel = 0; channel < 3; ++channel) {
      out[channel] = blended[channel] < 255 ? static_cast<std::uint8_t>(blended[channel]) : 255;
    }
  }
}

/// The first pixel whose centre lies at or after a coordinate. Two triangles that share an edge thus draw
/// each pixel along it once.
int FirstPixel(float coordinate, int limit) {
  return static_cast<int>(std::clamp(std::ceil(coordinate - 0.5f), 0.f, static_cast<float>(limit)));
}

float EdgeAt(Vec2 top, Vec2 bottom, float y) {
  return top.x + (bottom.x - top.x) * (y - top.y) / (bottom.y - top.y);
}

void DrawTriangle(Bitmap& frame, const Bitmap& texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  const Transform toPixels{b.position - a.position, c.position - a.position, a.position};
  if (toPixels.Determinant() == 0) return;
  const Vec2 textureSize{static_cast<float>(texture.width), static_cast<float>(texture.height)};
  const Transform toTexels = Transform::From({-0.5f, -0.5f}, 0, textureSize) *
                             Transform{b.uv - a.uv, c.uv - a.uv, a.uv} * toPixels.Inverse();
  const Levels tint = Load(a.color.data()) / 255;

  std::array corners{a.position, b.position, c.position};
  std::ranges::sort(corners, {}, &Vec2::y);
  const auto [top, middle, bottom] = corners;
  for (int row = FirstPixel(top.y, frame.height), end = FirstPixel(bottom.y, frame.height); row < end;
       ++row) {
    const float y = row + 0.5f;
    const float longEdge = EdgeAt(top, bottom, y);
    const float shortEdge = y < middle.y ? EdgeAt(top, middle, y) : EdgeAt(middle, bottom, y);
    const int left = FirstPixel(std::min(longEdge, shortEdge), frame.width);
    const int right = FirstPixel(std::max(longEdge, shortEdge), frame.width);
    DrawSpan(frame.pixels.data() + (row * frame.width + left) * CHANNELS, right - left, texture,
             toTexels.Point({left + 0.5f, y}), toTexels.xAxis, tint);
  }
}

}  // namespace

Bitmap Rasterizer::Draw(const DrawList& list) {
  surfaces.Stock(list, [](Bitmap& copy, const Bitmap& bitmap) { copy = bitmap; });
  Bitmap frame{list.Width(), list.Height()};
  frame.pixels.resize(frame.width * frame.height * CHANNELS);
  for (std::size_t alpha = 3; alpha < frame.pixels.size(); alpha += CHANNELS) frame.pixels[alpha] = 255;

  for (const DrawList::Batch& batch : list.Batches()) {
    const Bitmap& texture = surfaces.Get(batch.surface);
    const auto vertex = [&](std::size_t index) { return batch.vertices[batch.indices[index]]; };
    for (std::size_t i = 0; i < batch.indices.size(); i += 3) {
      DrawTriangle(frame, texture, vertex(i), vertex(i + 1), vertex(i + 2));
    }
  }
  return frame;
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
