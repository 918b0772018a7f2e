/*
 * Decodes a picture with SDL_image and copies it into a bitmap of four bytes a pixel, in the order
 * red, green, blue, alpha.
 */
#include "engine/resources/ImageFile.h"

#include <SDL_image.h>

namespace velmora {

Bitmap DecodeImage(std::string_view bytes) {
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  constexpr int BYTES_PER_PIXEL = 4;

  Surface image(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE),
                SDL_FreeSurface);
  // The old surface is freed only after the new one has been made from it. A failed conversion
  // leaves `image` null, so the check below covers both steps.
  if (image && image->format->format != SDL_PIXELFORMAT_RGBA32) {
    image.reset(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!image) throw std::runtime_error(std::string("Cannot decode a picture: ") + SDL_GetError());

  // Rows of whole four-byte pixels have no padding between them.
  const auto* pixels = static_cast<const std::uint8_t*>(image->pixels);
  return {image->w, image->h, {pixels, pixels + std::size_t(image->w) * image->h * BYTES_PER_PIXEL}};
}

}  // namespace velmora
