#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace velmora {

/// At most seven significant digits and no ".0", whatever the C locale.
std::string ToText(float value);
/// The same with at most fifteen digits.
std::string ToText(double value);
template <std::integral T>
std::string ToText(T value) {
  return std::to_string(value);
}

/// The number that the whole text spells, blanks around it aside; none otherwise.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

/// A type's name as it is written in the code, without the namespace.
std::string TypeName(const std::type_info& type);

/// One value to put into a format text.
struct FormatArgument {
  FormatArgument(std::string_view value) : text(value) {}
  FormatArgument(const std::string& value) : text(value) {}
  FormatArgument(const char* value) : text(value) {}
  FormatArgument(bool value) : text(value ? "True" : "False") {}
  template <class T>
    requires std::is_arithmetic_v<T>
  FormatArgument(T value) : text(ToText(value)), number(static_cast<double>(value)) {}

  std::string text;
  std::optional<double> number;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

/// Fills in {0}, {1:D2} or {1:00} (at least two digits) and {2:F1} (one decimal); {{ and }} are braces.
/// It never throws: what it cannot fill in stays as it is written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
  return FormatList(pattern, std::initializer_list<FormatArgument>{FormatArgument(arguments)...});
}

}  // namespace velmora
