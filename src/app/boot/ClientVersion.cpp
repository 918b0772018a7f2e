/*
 * Splits two versions at their dots and compares the first three numbers from the left, where the
 * first difference decides.
 */
#include "app/boot/ClientVersion.h"

#include <sstream>
#include <vector>

#include "engine/base/Format.h"

namespace velmora {
namespace {

constexpr std::size_t COMPARED_COMPONENTS = 3;

std::vector<int> Components(std::string_view version) {
  std::vector<int> components;
  std::istringstream in{std::string(version)};
  for (std::string text; std::getline(in, text, '.');) components.push_back(ParseInt(text).value_or(0));
  return components;
}

}  // namespace

// 1.10.0 against 1.9.5 is true, as 10 > 9 settles it. 1.9 against 1.9.0 gives none, because the
// third component is needed and missing. A fourth is ignored.
std::optional<bool> IsVersionAtLeast(std::string_view version, std::string_view required) {
  const std::vector<int> ours = Components(version);
  const std::vector<int> theirs = Components(required);
  for (std::size_t i = 0; i < COMPARED_COMPONENTS; ++i) {
    if (i >= ours.size() || i >= theirs.size()) return std::nullopt;
    if (ours[i] != theirs[i]) return ours[i] > theirs[i];
  }
  return true;
}

}  // namespace velmora
