/*
 * Brings each accepted form to eight hex digits, then splits them into color and opacity.
 */
#include "engine/base/HexColor.h"

#include <charconv>
#include <string>

namespace velmora {

std::optional<Color> ParseHexColor(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);

  std::string digits;
  // Short forms double each digit, so "F80" becomes "FF8800"; six digits then gain full opacity.
  for (const char digit : text) digits.append(text.size() <= 4 ? 2 : 1, digit);
  if (digits.size() == 6) digits += "FF";

  std::uint32_t rgba = 0;
  const char* end = digits.data() + digits.size();
  if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
  return Color::Hex(rgba >> 8, static_cast<float>(rgba & 0xFF) / 255);
}

}  // namespace velmora
