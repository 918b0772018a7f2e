/*
 * Trims, tests, repairs and pastes images in memory, and converts them to and from file formats.
 * The encoders and the PNG decoder hand the pixel vector straight to the libraries, so Pixel has
 * to remain four bytes in the order red, green, blue, alpha, with no gap between rows. Errors from
 * libpng and zstd are thrown as exceptions with the library's own message.
 */
#include "pack/Image.h"

#include <png.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace velmora::pack {

Box VisibleBox(const Image& image) {
  // The box starts inside out, so that the first visible pixel sets all four sides and an
  // untouched `right` means that there is none.
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y).a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  // A fully transparent image still yields one pixel, so the cropped image is never empty.
  if (right < 0) return {0, 0, 1, 1};
  // Keeps a margin of one pixel where the image has one: visible columns 10 to 19 give left 9 and
  // width 12.
  left = std::max(left - 1, 0);
  top = std::max(top - 1, 0);
  right = std::min(right + 1, image.width - 1);
  bottom = std::min(bottom + 1, image.height - 1);
  return {left, top, right - left + 1, bottom - top + 1};
}

// The box must lie inside the image; it is not clamped here.
Image Crop(const Image& image, Box box) {
  Image part(box.width, box.height);
  for (int y = 0; y < box.height; ++y) std::copy_n(&image.At(box.x, box.y + y), box.width, &part.At(0, y));
  return part;
}

// One fully transparent pixel is enough for a no. Softened edges are tolerated: in a 100 by 100
// picture whose 396 border pixels are half covered, the mean is about 0.98, which just passes.
bool IsMeantOpaque(const Image& image) {
  constexpr double MIN_COVERAGE = 0.98;
  double coverage = 0;
  for (const Pixel pixel : image.pixels) {
    if (pixel.a == 0) return false;
    coverage += pixel.a / 255.0;
  }
  return coverage >= MIN_COVERAGE * image.pixels.size();
}

// Gives transparent pixels the colour of their most opaque neighbour, so that filtering does not
// mix a foreign colour into the edges. Alpha stays 0, so a pixel filled earlier in the walk is
// never taken as a source, and colour spreads by one pixel only.
void BleedColours(Image& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y).a != 0) continue;
      Pixel strongest;
      for (int nearY = std::max(y - 1, 0); nearY <= std::min(y + 1, image.height - 1); ++nearY) {
        for (int nearX = std::max(x - 1, 0); nearX <= std::min(x + 1, image.width - 1); ++nearX) {
          if (image.At(nearX, nearY).a > strongest.a) strongest = image.At(nearX, nearY);
        }
      }
      image.At(x, y) = {strongest.r, strongest.g, strongest.b, 0};
    }
  }
}

// Overwrites without blending. The target needs room for the rim on each side: x and y at least
// `rim`, and as much beyond the far edges.
void Paste(Image& target, const Image& image, int x, int y, int rim) {
  for (int row = -rim; row < image.height + rim; ++row) {
    for (int column = -rim; column < image.width + rim; ++column) {
      // Clamping repeats the edge: with a rim of 2, columns -2 and -1 both read column 0.
      target.At(x + column, y + row) =
          image.At(std::clamp(column, 0, image.width - 1), std::clamp(row, 0, image.height - 1));
    }
  }
}

std::string EncodePng(const Image& image) {
  // Unfiltered rows make a larger file that is much quicker to decode.
  png_image png{.version = PNG_IMAGE_VERSION,
                .width = png_uint_32(image.width),
                .height = png_uint_32(image.height),
                .format = PNG_FORMAT_RGBA,
                .flags = PNG_IMAGE_FLAG_FAST};
  // An upper bound; the write then sets `size` to the length used, and the rest is cut off.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(png.message);
  }
  return bytes.substr(0, size);
}

Image DecodePng(std::string_view bytes) {
  png_image png{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    throw std::runtime_error(png.message);
  // Set between the two calls, this makes libpng convert other kinds of PNG to RGBA.
  png.format = PNG_FORMAT_RGBA;
  Image image(png.width, png.height);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
    throw std::runtime_error(png.message);
  return image;
}

std::string EncodeZstd(const Image& image) {
  constexpr int LEVEL = 9;
  const size_t rawSize = image.pixels.size() * sizeof(Pixel);
  // With this much room the compression cannot fail for lack of space.
  std::string bytes(ZSTD_compressBound(rawSize), '\0');
  const size_t size = ZSTD_compress(bytes.data(), bytes.size(), image.pixels.data(), rawSize, LEVEL);
  if (ZSTD_isError(size)) throw std::runtime_error(ZSTD_getErrorName(size));
  return bytes.substr(0, size);
}

std::string EncodeJpeg(const Image& image) {
  constexpr int QUALITY = 91;
  jpeg_error_mgr errors;
  // The error handler has to be set before jpeg_create_compress, which keeps it while clearing the
  // rest.
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = image.width;
  jpeg.image_height = image.height;
  jpeg.input_components = sizeof(Pixel);
  // The fourth byte is skipped as padding, so alpha is lost.
  jpeg.in_color_space = JCS_EXT_RGBX;
  // The defaults depend on the input colour space, so that comes first. They also reset quality
  // and sampling, so those are set afterwards.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, QUALITY, TRUE);
  jpeg.optimize_coding = TRUE;
  // Colour at full resolution: the usual halving smears the edges of flat shapes.
  jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;

  jpeg_start_compress(&jpeg, TRUE);
  for (int y = 0; y < image.height; ++y) {
    // The interface wants a mutable pointer, though the row is only read.
    auto row = reinterpret_cast<JSAMPROW>(const_cast<Pixel*>(&image.At(0, y)));
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  // Finishing has set the final buffer and size. Destroying the compressor does not free that
  // buffer, so it is copied and then freed here.
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&jpeg);
  std::free(buffer);
  return bytes;
}

}  // namespace velmora::pack
