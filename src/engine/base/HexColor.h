#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Math.h"

namespace velmora {

/// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; none for any other text.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace velmora
