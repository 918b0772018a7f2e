/*
 * Decodes a stored texture into a pooled bitmap of the size that the caller expects. The size is
 * checked before any memory is taken, then the first two bytes choose between JPEG and Zstandard.
 * Both readers report failure by returning false, which becomes one exception at the end.
 */
#include "engine/resources/TextureFile.h"

#include <zstd.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

// It expects <cstdio> before it.
#include <jpeglib.h>

#include "engine/draw/BitmapPool.h"

namespace velmora {
namespace {

constexpr int BYTES_PER_PIXEL = 4;
/// Far above any real texture; it keeps a forged size from exhausting the memory.
constexpr int MAX_SIDE = 8192;
constexpr std::string_view JPEG_SIGNATURE = "\xFF\xD8";

bool ReadZstd(std::string_view bytes, Bitmap& bitmap) {
  // An error code from the library is a huge number, so one comparison catches errors as well as
  // frames that hold too few pixels.
  return ZSTD_decompress(bitmap.pixels.data(), bitmap.pixels.size(), bytes.data(), bytes.size()) ==
         bitmap.pixels.size();
}

bool ReadJpeg(std::string_view bytes, Bitmap& bitmap) {
  // The library's way to report an error is a jump back to here.
  std::jmp_buf failure;
  jpeg_error_mgr errors;
  // `jpeg_create_decompress` clears the struct but keeps these two fields, so they can be set
  // first and even a failure inside that call finds its way back.
  jpeg_decompress_struct jpeg{.err = jpeg_std_error(&errors), .client_data = &failure};
  errors.error_exit = [](j_common_ptr failed) {
    std::longjmp(*static_cast<std::jmp_buf*>(failed->client_data), 1);
  };
  errors.output_message = [](j_common_ptr) {};
  if (setjmp(failure) != 0) {
    jpeg_destroy_decompress(&jpeg);
    return false;
  }
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&jpeg, TRUE);
  // The rows are written straight into the bitmap, so a picture of another size must be refused
  // before decoding starts.
  const bool fits = int(jpeg.image_width) == bitmap.width && int(jpeg.image_height) == bitmap.height;
  if (fits) {
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    for (int y = 0; y < bitmap.height; ++y) {
      JSAMPROW row = &bitmap.pixels[y * bitmap.width * BYTES_PER_PIXEL];
      jpeg_read_scanlines(&jpeg, &row, 1);
    }
  }
  jpeg_destroy_decompress(&jpeg);
  return fits;
}

}  // namespace

Bitmap DecodeTexture(std::string_view bytes, int width, int height) {
  // At the limit, 8192 * 8192 * 4 is 268435456 bytes, which still fits the int arithmetic of the
  // row offsets.
  if (std::min(width, height) < 1 || std::max(width, height) > MAX_SIDE) {
    throw std::runtime_error("A picture has an impossible size");
  }
  Bitmap bitmap = TakeBitmap(width, height);
  const bool isRead = bytes.starts_with(JPEG_SIGNATURE) ? ReadJpeg(bytes, bitmap) : ReadZstd(bytes, bitmap);
  if (!isRead) throw std::runtime_error("Cannot decode a picture");
  return bitmap;
}

}  // namespace velmora
