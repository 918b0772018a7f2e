/*
 * Turns text into a colour: the table of names is tried first, then the hex parser, and the
 * caller's fallback is used when neither accepts the text.
 */
#include "core/util/ColorUtil.h"

#include <algorithm>
#include <cctype>

#include "engine/base/HexColor.h"

namespace velmora {
namespace {

constexpr struct {
  std::string_view name;
  std::uint32_t rgb;
} NAMED_COLORS[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},   {"blue", 0x0000FF},   {"cyan", 0x00FFFF},
    {"fuchsia", 0xFF00FF}, {"gray", 0x808080},    {"green", 0x008000},  {"grey", 0x808080},
    {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},   {"orange", 0xFFA500},  {"purple", 0x800080}, {"red", 0xFF0000},
    {"silver", 0xC0C0C0},  {"teal", 0x008080},    {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

}  // namespace

Color ColorUtil::FromHex(Color fallback, std::string_view text) {
  // The unsigned parameter matters: tolower is undefined for the negative values that a plain char
  // may hold.
  const auto lower = [](unsigned char letter) { return std::tolower(letter); };
  for (const auto& [name, rgb] : NAMED_COLORS) {
    // Only the text is lowered, so "Red" finds "red", but a table entry with a capital would never
    // match.
    if (std::ranges::equal(text, name, {}, lower)) return Color::Hex(rgb);
  }
  return ParseHexColor(text).value_or(fallback);
}

}  // namespace velmora
