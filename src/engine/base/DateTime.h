#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

/// A moment in UTC. The default value is the start of 1970.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// Reads "2024-03-05", optionally followed by "T17:04", ":09", ".25" and "Z" or "+02:00". A text without a
/// zone is taken as UTC. Anything else gives none.
std::optional<DateTime> ParseIso8601(std::string_view text);

/// Writes "2024-03-05T17:04:09Z", with milliseconds only when there are any.
std::string ToIso8601(DateTime time);

}  // namespace velmora
