#include "engine/draw/Surface.h"

#include "engine/base/Callback.h"
#include "engine/draw/PixelLoop.h"

namespace velmora {
namespace {

constexpr int CHANNELS = 4;

VELMORA_PIXEL_LOOP void Premultiply(Bitmap& bitmap, Surface::Tone tone) {
  std::uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
  for (std::uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += CHANNELS) {
    if (tone != Surface::Tone::Natural) {
      const float level = tone == Surface::Tone::Grey ? Luminance(pixel[0], pixel[1], pixel[2]) : 255;
      pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(level);
    }
    if (pixel[3] == 255) continue;
    for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * pixel[3] + 127) / 255;
  }
}

VELMORA_PIXEL_LOOP Bitmap Halved(const Bitmap& whole) {
  Bitmap half{(whole.width + 1) / 2, (whole.height + 1) / 2};
  half.pixels.resize(half.width * half.height * CHANNELS);
  std::uint8_t* out = half.pixels.data();
  const int stride = whole.width * CHANNELS;
  for (int y = 0; y < whole.height; y += 2) {
    const int down = y + 1 < whole.height ? stride : 0;
    const std::uint8_t* row = whole.pixels.data() + y * stride;
    for (int x = 0; x < whole.width; x += 2) {
      const int right = x + 1 < whole.width ? CHANNELS : 0;
      const std::uint8_t* in = row + x * CHANNELS;
      for (int channel = 0; channel < CHANNELS; ++channel, ++in) {
        *out++ = (in[0] + in[right] + in[down] + in[down + right] + 2) / 4;
      }
    }
  }
  return half;
}

}  // namespace

Bitmap Surface::Prepare() const {
  if (!texture) return {1, 1, {255, 255, 255, 255}};
  Bitmap bitmap;
  Guarded([&] { bitmap = texture->decode(); });
  const bool isWhole = bitmap.width > 0 && bitmap.height > 0 &&
                       std::ssize(bitmap.pixels) == std::int64_t{bitmap.width} * bitmap.height * CHANNELS;
  if (!isWhole) return {1, 1, {0, 0, 0, 0}};

  Premultiply(bitmap, tone);
  for (int i = 0; i < halvings; ++i) bitmap = Halved(bitmap);
  return bitmap;
}

Vec2 Surface::UvScale() const {
  if (halvings == 0) return {1, 1};
  const auto scale = [step = 1 << halvings](int size) {
    return static_cast<float>(size) / ((size + step - 1) / step * step);
  };
  return {scale(texture->width), scale(texture->height)};
}

}  // namespace velmora
