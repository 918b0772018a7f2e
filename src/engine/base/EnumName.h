#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace velmora {
namespace enum_names {

/// Members are looked for among the values from 0 up to, and not including, this one.
inline constexpr int VALUE_LIMIT = 129;

/// The compiler spells the value out in this function's own name: "... = Colour::Red]" for a member and
/// "... = (Colour)7]" for a number that has none. That spares every enumeration a second list of its members.
template <auto value>
constexpr std::string_view NameOf() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr size_t start = signature.rfind("value = ");
  constexpr std::string_view spelling = signature.substr(start, signature.find_first_of(";]", start) - start);
  constexpr size_t separator = spelling.find_last_of(":) ");
  return spelling[separator] == ')' ? std::string_view() : spelling.substr(separator + 1);
}

template <class Enum>
inline constexpr auto TABLE = []<int... values>(std::integer_sequence<int, values...>) {
  return std::array{NameOf<static_cast<Enum>(values)>()...};
}(std::make_integer_sequence<int, VALUE_LIMIT>());

}  // namespace enum_names

/// The name of a member of an `enum class`, or the number in decimal when it names none.
template <class Enum>
  requires std::is_enum_v<Enum>
std::string EnumName(Enum value) {
  const auto number = static_cast<long long>(value);
  const bool isNamed =
      number >= 0 && number < enum_names::VALUE_LIMIT && !enum_names::TABLE<Enum>[number].empty();
  return isNamed ? std::string(enum_names::TABLE<Enum>[number]) : std::to_string(number);
}

/// The member of an `enum class` with exactly this name, if there is one.
template <class Enum>
  requires std::is_enum_v<Enum>
std::optional<Enum> EnumFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (int value = 0; value < enum_names::VALUE_LIMIT; ++value) {
    if (enum_names::TABLE<Enum>[value] == name) return static_cast<Enum>(value);
  }
  return std::nullopt;
}

}  // namespace velmora
