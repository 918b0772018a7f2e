#pragma once

#include <optional>
#include <string_view>

namespace velmora {

/// Whether "major.minor.patch" is at least the required one. A component that is no integer counts as 0. None
/// when a text is empty, or lacks a component that the answer depends on.
std::optional<bool> IsVersionAtLeast(std::string_view version, std::string_view required);

}  // namespace velmora
