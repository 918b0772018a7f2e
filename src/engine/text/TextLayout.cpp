#include "engine/text/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/base/Service.h"
#include "engine/base/Utf8.h"
#include "engine/text/Fonts.h"

namespace velmora {
namespace {

constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
/// Half a capital's height, in font sizes: the baseline lies this far below the middle of a line.
constexpr float BASELINE_DROP = 0.38f;
/// Lets a text fit a box that was sized to it, despite rounding. In font sizes.
constexpr float SLACK = 0.01f;
/// Best fit goes down in steps of this, which keeps the number of rasterised sizes small.
constexpr float FIT_STEP = 2;
constexpr float MAX_FIT_STEPS = 100;
/// Halvings of the width in search of the narrowest that balances a paragraph: a hundred-thousandth of it.
constexpr int BALANCE_STEPS = 17;

constexpr std::u32string_view NEVER_STARTS_LINE =
    U"、。，．・：；？！ー…～）」』】〉》”’ぁぃぅぇぉっゃゅょァィゥェォッャュョ々,.!?:;)%";
/// The marks after which a Japanese or Chinese sentence ends.
constexpr std::u32string_view SENTENCE_STOPS = U"。！？";
constexpr std::u32string_view NEVER_ENDS_LINE = U"（「『【〈《“‘(";

bool IsIdeographic(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }

bool MayBreakBetween(char32_t before, char32_t after) {
  if (after == U' ' || NEVER_STARTS_LINE.find(after) != std::u32string_view::npos) return false;
  if (NEVER_ENDS_LINE.find(before) != std::u32string_view::npos) return false;
  return before == U' ' || before == U'-' || IsIdeographic(before) || IsIdeographic(after);
}

/// A side of length 0 sets no limit, so that a text can hang from a point.
float Limit(float side, float fontSize) { return side > 0 ? side / fontSize + SLACK : UNLIMITED; }

bool Fits(const std::vector<Paragraphs::Line>& lines, const Text::Style& style, Vec2 limit) {
  const float height = static_cast<float>(lines.size() - 1) * style.lineHeight + 1;
  return height <= limit.y && std::ranges::all_of(lines, [&](const auto& line) {
           return line.width <= limit.x && !line.splitsWord;
         });
}

}  // namespace

Paragraphs::Paragraphs(std::string_view text) : characters(utf8::Decode(text)) {
  Fonts& fonts = Service<Fonts>();
  advances.reserve(characters.size());
  for (const char32_t character : characters)
    advances.push_back(character < U' ' ? 0 : fonts.Advance(character));
}

std::vector<Paragraphs::Line> Paragraphs::Break(float maxWidth) const {
  const int count = static_cast<int>(characters.size());
  std::vector<Line> lines;
  for (int first = 0;;) {
    const int end =
        static_cast<int>(std::find(characters.begin() + first, characters.end(), U'\n') - characters.begin());
    std::vector<Line> paragraph = BreakParagraph(first, end, maxWidth);
    if (StrandsLastCharacter(paragraph)) paragraph = Balance(first, end, maxWidth, paragraph);
    // The line feed belongs to the line that it ends.
    if (end < count) paragraph.back().end = end + 1;
    lines.insert(lines.end(), paragraph.begin(), paragraph.end());
    if (end == count) return lines;
    first = end + 1;
  }
}

std::vector<Paragraphs::Line> Paragraphs::BreakParagraph(int first, int end, float maxWidth) const {
  std::vector<Line> lines;
  Line line{first, first};
  std::optional<Line> atLastBreak;
  float pen = 0;

  const auto finish = [&](const Line& finished) {
    lines.push_back(finished);
    line = {finished.end, finished.end};
    atLastBreak.reset();
    pen = 0;
  };

  while (line.end < end) {
    const char32_t character = characters[line.end];
    const bool isFirst = line.end == line.first;
    if (!isFirst && MayBreakBetween(characters[line.end - 1], character)) atLastBreak = line;
    if (!isFirst && character != U' ' && pen + advances[line.end] > maxWidth) {
      finish(atLastBreak.value_or(Line{line.first, line.end, line.width, true}));
      continue;
    }
    pen += advances[line.end++];
    if (character != U' ') line.width = pen;
  }
  lines.push_back(line);
  return lines;
}

bool Paragraphs::IsLone(const Line& line) const {
  if (line.first == line.end || !IsIdeographic(characters[line.first])) return false;
  const auto isMark = [](char32_t c) {
    return c == U' ' || c == U'\n' || NEVER_STARTS_LINE.find(c) != std::u32string_view::npos;
  };
  return std::count_if(characters.begin() + line.first, characters.begin() + line.end,
                       [&](char32_t c) { return !isMark(c); }) <= 1;
}

bool Paragraphs::StrandsLastCharacter(const std::vector<Line>& lines) const {
  return lines.size() >= 2 && IsLone(lines.back());
}

std::vector<Paragraphs::Line> Paragraphs::BySentences(int first, int end, float maxWidth) const {
  std::vector<Line> lines;
  int start = first;
  int fitting = first;
  for (int at = first + 1; at <= end; ++at) {
    const bool endsSentence =
        at == end || (SENTENCE_STOPS.find(characters[at - 1]) != std::u32string_view::npos &&
                      MayBreakBetween(characters[at - 1], characters[at]));
    if (!endsSentence) continue;
    if (BreakParagraph(start, at, maxWidth).size() == 1) {
      fitting = at;
      continue;
    }
    // A sentence that needs a line of its own, or more than one, is not kept whole.
    if (fitting == start) return {};
    lines.push_back(BreakParagraph(start, fitting, maxWidth).front());
    start = fitting;
    if (BreakParagraph(start, at, maxWidth).size() != 1) return {};
    fitting = at;
  }
  lines.push_back(BreakParagraph(start, end, maxWidth).front());
  return lines;
}

std::vector<Paragraphs::Line> Paragraphs::Balance(int first, int end, float maxWidth,
                                                  const std::vector<Line>& greedy) const {
  // Ending the lines where the sentences end reads best, when that needs no more lines and leaves none alone.
  if (std::vector<Line> bySentences = BySentences(first, end, maxWidth);
      !bySentences.empty() && bySentences.size() <= greedy.size() &&
      std::ranges::none_of(bySentences, [&](const Line& line) { return IsLone(line); }))
    return bySentences;

  // Otherwise the narrowest width that needs no more lines spreads the characters evenly over them.
  const auto isAsGood = [&](const std::vector<Line>& lines) {
    return lines.size() <= greedy.size() && std::ranges::count_if(lines, &Line::splitsWord) <=
                                                std::ranges::count_if(greedy, &Line::splitsWord);
  };
  float narrow = 0;
  float wide = maxWidth;
  for (int step = 0; step < BALANCE_STEPS; ++step) {
    const float width = (narrow + wide) / 2;
    (isAsGood(BreakParagraph(first, end, width)) ? wide : narrow) = width;
  }
  std::vector<Line> balanced = BreakParagraph(first, end, wide);
  return isAsGood(balanced) ? balanced : greedy;
}

void TextLayout::Arrange(const Text::Style& newStyle, const Rect& newBox) {
  if (box == newBox && style == newStyle) return;
  box = newBox;
  style = newStyle;

  std::vector<Paragraphs::Line> lines;
  const float smallest = style.bestFit ? std::min(style.minFontSize, style.fontSize) : style.fontSize;
  const float step = std::max(FIT_STEP, (style.fontSize - smallest) / MAX_FIT_STEPS);
  for (fontSize = style.fontSize;; fontSize = std::max(fontSize - step, smallest)) {
    const Vec2 limit{Limit(box->Width(), fontSize), Limit(box->Height(), fontSize)};
    lines = paragraphs.Break(style.wraps ? limit.x : UNLIMITED);
    overflows = !paragraphs.characters.empty() && !Fits(lines, style, limit);
    if (!overflows || fontSize <= smallest) break;
  }

  const float lineHeight = style.lineHeight * fontSize;
  const float height = static_cast<float>(lines.size()) * lineHeight;
  const float top = box->max.y - (box->Height() - height) * (1 - style.alignment.y);
  Vec2 pen{0, top + lineHeight / 2 - BASELINE_DROP * fontSize};
  pens.clear();
  for (const Paragraphs::Line& line : lines) {
    pen = {box->min.x + (box->Width() - line.width * fontSize) * style.alignment.x, pen.y - lineHeight};
    for (int i = line.first; i < line.end; ++i) {
      pens.push_back(pen);
      pen.x += paragraphs.advances[i] * fontSize;
    }
  }
  pens.push_back(pen);
}

}  // namespace velmora
