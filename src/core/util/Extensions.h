#pragma once

#include <ranges>
#include <vector>

namespace velmora::Extensions {

/// The elements from last to first. A list that can be indexed is read as the loop goes, so it must outlive
/// the loop; it may grow meanwhile. Any other collection is copied.
template <std::ranges::input_range Collection>
auto GetReverse(const Collection& collection) {
  if constexpr (std::ranges::random_access_range<Collection>) {
    const auto at = [&collection](auto index) -> decltype(auto) { return std::begin(collection)[index]; };
    return std::views::iota(std::ptrdiff_t{0}, std::ssize(collection)) | std::views::reverse |
           std::views::transform(at);
  } else {
    return std::vector(std::begin(collection), std::end(collection)) | std::views::reverse;
  }
}

}  // namespace velmora::Extensions
