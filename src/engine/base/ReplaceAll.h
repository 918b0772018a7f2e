#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// The text with `to` in place of every `from`. What was put in is not searched again, and an empty `from`
/// is found nowhere.
[[nodiscard]] inline std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace velmora
