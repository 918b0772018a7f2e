#include "core/util/ColorUtil.h"

#include <charconv>

namespace velmora {

Color ColorUtil::FromHex(Color fallback, std::string_view text) {
  if (!text.starts_with('#')) return fallback;
  text.remove_prefix(1);

  std::string digits;
  for (const char digit : text) digits.append(text.size() <= 4 ? 2 : 1, digit);
  if (digits.size() == 6) digits += "FF";

  uint32_t rgba = 0;
  const char* end = digits.data() + digits.size();
  if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return fallback;
  return Color::Hex(rgba >> 8, (rgba & 0xFF) / 255.f);
}

}  // namespace velmora
