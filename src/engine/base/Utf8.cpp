/*
 * Turns UTF-8 bytes into code points and back, and measures, cuts and changes the case of texts by
 * character. Whatever reads a text goes through Take, which shortens the view it is given by one
 * character, so the loops end when the view is empty. The case functions decode, shift by the
 * CAPITALS table and encode again.
 */
#include "engine/base/Utf8.h"

#include <algorithm>
#include <bit>

namespace velmora::utf8 {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t LAST_CHARACTER = 0x10FFFF;

/// A run of capitals whose small letters lie a fixed distance on.
struct Capitals {
  char32_t first;
  char32_t last;
  char32_t toSmall;
};
// The accented Latin capitals form two runs, since the multiplication sign U+00D7 lies between
// them. With 80, Ё U+0401 becomes ё U+0451.
constexpr Capitals CAPITALS[] = {
    {U'A', U'Z', 32}, {U'À', U'Ö', 32}, {U'Ø', U'Þ', 32}, {U'А', U'Я', 32}, {U'Ѐ', U'Џ', 80}};

/// Takes the first character off a text that is not empty.
char32_t Take(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  text.remove_prefix(1);
  // The number of leading one bits is the length of the sequence. A single one marks a
  // continuation byte that has no lead.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return REPLACEMENT;

  char32_t character = lead & (0x7F >> length);
  for (int taken = 1; taken < length; ++taken) {
    // The byte that breaks a sequence stays in the text, so the next call starts with it and a
    // good character after a cut one is not lost.
    if (text.empty() || (text[0] & 0xC0) != 0x80) return REPLACEMENT;
    character = character << 6 | (text[0] & 0x3F);
    text.remove_prefix(1);
  }
  return character > LAST_CHARACTER ? REPLACEMENT : character;
}

}  // namespace

std::u32string Decode(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  while (!text.empty()) characters += Take(text);
  return characters;
}

std::string Encode(std::u32string_view characters) {
  constexpr unsigned char LEAD_MARKS[] = {0, 0xC0, 0xE0, 0xF0};
  std::string text;
  for (const char32_t character : characters) {
    int following = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    // For é, U+00E9, one byte follows: 0xC0 | 3 gives 0xC3, then 0x80 | 0x29 gives 0xA9.
    text += static_cast<char>(LEAD_MARKS[following] | character >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
  }
  return text;
}

int Length(std::string_view text) {
  int length = 0;
  for (; !text.empty(); ++length) Take(text);
  return length;
}

int Utf16Length(std::string_view text) {
  int units = 0;
  while (!text.empty()) units += Take(text) > 0xFFFF ? 2 : 1;
  return units;
}

int CharactersInUtf16(std::string_view text, int units) {
  int characters = 0;
  while (!text.empty()) {
    units -= Take(text) > 0xFFFF ? 2 : 1;
    // A surrogate pair cut in half does not count: one unit of a character beyond U+FFFF gives 0.
    if (units < 0) break;
    ++characters;
  }
  return characters;
}

std::string Prefix(std::string_view text, int count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) Take(rest);
  // The bytes are copied as they stand, so malformed ones are kept here, not replaced.
  return std::string(text.substr(0, text.size() - rest.size()));
}

std::string ToUpper(std::string_view text) {
  std::u32string characters = Decode(text);
  for (char32_t& character : characters) {
    for (const auto& [first, last, toSmall] : CAPITALS) {
      if (character < first + toSmall || character > last + toSmall) continue;
      character -= toSmall;
      break;
    }
  }
  return Encode(characters);
}

std::string ToLower(std::string_view text) {
  std::u32string characters = Decode(text);
  for (char32_t& character : characters) {
    for (const auto& [first, last, toSmall] : CAPITALS) {
      if (character < first || character > last) continue;
      character += toSmall;
      break;
    }
  }
  return Encode(characters);
}

}  // namespace velmora::utf8
