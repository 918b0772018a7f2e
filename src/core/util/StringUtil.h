#pragma once

#include <string_view>

namespace velmora {

class Text;

namespace StringUtil {

/// The integer that the text spells, or 0.
int TryToInt(std::string_view text);

/// A local part, "@", a host word, and one or more endings of a dot and two or three word characters.
bool IsEmail(std::string_view text);

/// The sum of the characters' advances, as if all stood on one line. The game has one font.
float CalculateLength(std::string_view text, float fontSize);
float CalculateLength(const Text& element);

}  // namespace StringUtil
}  // namespace velmora
