/*
 * Turns numbers into text and back, shortens type names, and fills numbered fields in a pattern.
 * `FormatList` finds the braces, `Fill` looks up the argument by its index, and `Styled` applies
 * what follows the colon. A field that cannot be filled comes back as none, and its text is then
 * copied unchanged.
 */
#include "engine/base/Format.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace velmora {
namespace {

constexpr int MAX_DIGITS = 32;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  constexpr std::string_view BLANKS = " \t\r\n";
  const std::size_t first = text.find_first_not_of(BLANKS);
  if (first == text.npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
  // `from_chars` takes no leading plus, so one is dropped; "+-5" keeps it and fails.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);

  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Styled(const FormatArgument& argument, std::string_view style) {
  if (!argument.number || style.empty()) return argument.text;
  const double number = *argument.number;
  const bool isZeros = style.find_first_not_of('0') == style.npos;
  // "00" asks for two digits by its length, "D3" for three by its number, and a bare "F" for none.
  const int digits = std::clamp(
      isZeros ? static_cast<int>(style.size()) : ParseInt(style.substr(1)).value_or(0), 0, MAX_DIGITS);
  // The sign is tested after rounding and stands outside the padding: -0.4 gives "0", and -5 with
  // "00" gives "-05".
  if (isZeros || style[0] == 'D' || style[0] == 'd') {
    return fmt::format("{}{:0>{}.0f}", std::round(number) < 0 ? "-" : "", std::abs(std::round(number)),
                       std::max(digits, 1));
  }
  if (style[0] == 'F' || style[0] == 'f') return fmt::format("{:.{}f}", number, digits);
  return argument.text;
}

/// What stands for the text between two braces; none when it names no argument.
std::optional<std::string> Fill(std::string_view field, std::span<const FormatArgument> arguments) {
  const std::size_t colon = field.find(':');
  const std::optional<int> index = ParseInt(field.substr(0, colon));
  if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
  return Styled(arguments[*index], colon == field.npos ? "" : field.substr(colon + 1));
}

}  // namespace

// The test also catches negative zero, which would print as "-0".
std::string ToText(float value) { return value == 0 ? "0" : fmt::format("{:.7G}", value); }
std::string ToText(double value) { return value == 0 ? "0" : fmt::format("{:.15G}", value); }

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<float> value = Parse<float>(text);
  // The parser accepts "inf" and "nan", so they are turned away here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string_view name = plain ? plain.get() : type.name();
  // Without a colon `rfind` gives npos, and adding 1 wraps to 0, which keeps the whole name.
  return std::string(name.substr(name.rfind(':') + 1));
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
  std::string result;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const std::string_view rest = pattern.substr(at);
    if (rest.starts_with("{{") || rest.starts_with("}}")) {
      // Skips the first brace of the pair; the line after the branches adds the second.
      ++at;
    } else if (rest[0] == '{') {
      const std::size_t close = rest.find('}');
      if (const auto filled =
              close == rest.npos ? std::nullopt : Fill(rest.substr(1, close - 1), arguments)) {
        result += *filled;
        // Lands on the closing brace, and the loop's own step moves past it.
        at += close;
        continue;
      }
    }
    result += rest[0];
  }
  return result;
}

}  // namespace velmora
