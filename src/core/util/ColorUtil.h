#pragma once

#include <string_view>

#include "engine/draw/Graphic.h"

namespace velmora {

namespace ColorUtil {

constexpr Color SetAlpha(Color color, float alpha) { return color.WithAlpha(alpha); }
inline void SetAlpha(Graphic& element, float alpha) { element.color.a = alpha; }

/// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic HTML colour name. Any other text gives the
/// fallback.
Color FromHex(Color fallback, std::string_view text);

}  // namespace ColorUtil

}  // namespace velmora
