#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pack {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Pixels with straight alpha, row by row from the top.
struct Image {
  Image(int width, int height, Pixel fill = {})
      : width(width), height(height), pixels(width * height, fill) {}

  Pixel& At(int x, int y) { return pixels[y * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[y * width + x]; }

  int width, height;
  std::vector<Pixel> pixels;
};

/// The smallest box round all that shows, with a clear pixel to spare so that its edges stay smooth when
/// scaled.
Box VisibleBox(const Image& image);
Image Crop(const Image& image, Box box);

/// Whether it is meant to cover all of its box. A blur leaves such a picture a little thin along its edges.
bool IsMeantOpaque(const Image& image);

/// Gives clear pixels the colour of their visible neighbours, so that filtering draws no dark fringe.
void BleedColours(Image& image);

/// Copies `image` to (x, y) and repeats its edge pixels `rim` times round it.
void Paste(Image& target, const Image& image, int x, int y, int rim);

std::string EncodePng(const Image& image);
Image DecodePng(std::string_view bytes);
std::string EncodeJpeg(const Image& image);
/// The bare pixels as one Zstandard frame, which unpacks several times faster than a PNG.
std::string EncodeZstd(const Image& image);

}  // namespace velmora::pack
