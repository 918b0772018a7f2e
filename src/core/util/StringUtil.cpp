#include "core/util/StringUtil.h"

#include <numeric>

#include "engine/base/Format.h"
#include "engine/base/Utf8.h"
#include "engine/text/TextLayout.h"

namespace velmora {

namespace {

/// Digits, the underscore, and the letters of the alphabets and scripts that the game is played in.
bool IsWordCharacter(char32_t c) {
  const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
  return c == U'_' || within(U'0', U'9') || within(U'A', U'Z') || within(U'a', U'z') ||
         (within(U'À', U'ԯ') && c != U'×' && c != U'÷') || within(U'ぁ', U'鿿');
}

/// Takes word characters, and any of `others`, off the front of the text, and tells how many there were.
size_t TakeWord(std::u32string_view& text, std::u32string_view others = {}) {
  size_t length = 0;
  while (length < text.size() && (IsWordCharacter(text[length]) || others.find(text[length]) != others.npos))
    ++length;
  text.remove_prefix(length);
  return length;
}

bool Take(std::u32string_view& text, char32_t character) {
  if (!text.starts_with(character)) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

int StringUtil::TryToInt(std::string_view text) { return ParseInt(text).value_or(0); }

bool StringUtil::IsEmail(std::string_view text) {
  const std::u32string characters = utf8::Decode(text);
  std::u32string_view rest = characters;
  if (TakeWord(rest, U".-") == 0 || !Take(rest, U'@') || TakeWord(rest, U"-") == 0) return false;
  do {
    if (!Take(rest, U'.')) return false;
    if (const size_t length = TakeWord(rest); length < 2 || length > 3) return false;
  } while (!rest.empty());
  return true;
}

float StringUtil::CalculateLength(std::string_view text, float fontSize) {
  const std::vector<float> advances = Paragraphs(text).advances;
  return std::accumulate(advances.begin(), advances.end(), 0.f) * fontSize;
}

float StringUtil::CalculateLength(const Text& element) {
  return CalculateLength(element.GetText(), element.GetStyle().fontSize);
}

}  // namespace velmora
