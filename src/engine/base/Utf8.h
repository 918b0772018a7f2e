#pragma once

#include <string>
#include <string_view>

/// Texts are UTF-8 everywhere. These work by character, never by byte.
namespace velmora::utf8 {

/// A malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

int Length(std::string_view text);
/// The length in UTF-16 code units, in which a character beyond U+FFFF counts two.
int Utf16Length(std::string_view text);
/// How many whole characters the first `units` UTF-16 code units of the text hold.
int CharactersInUtf16(std::string_view text, int units);
/// The first `count` characters, or all when there are fewer.
std::string Prefix(std::string_view text, int count);

/// Case mapping for the Latin and Cyrillic alphabets.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace velmora::utf8
