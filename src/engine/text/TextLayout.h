#pragma once

#include <string>
#include <vector>

#include "engine/text/Text.h"

namespace velmora {

/// A text measured once, in font sizes, so that it can be broken into lines at any size and width.
class Paragraphs {
 public:
  struct Line {
    int first = 0;
    /// One past its last character.
    int end = 0;
    /// Without the blanks at its end.
    float width = 0;
    /// It ends in the middle of a word that is wider than a whole line.
    bool splitsWord = false;
  };

  explicit Paragraphs(std::string_view text);

  /// Lines end at line feeds, and where `maxWidth` forces it: after a blank or a hyphen, or between two
  /// Japanese or Chinese characters unless that would strand a punctuation mark. A paragraph whose last
  /// line would hold a lone Japanese or Chinese character, with its stop or closing mark, is broken where
  /// its sentences end, or else spread evenly over its lines.
  std::vector<Line> Break(float maxWidth) const;

  std::u32string characters;
  std::vector<float> advances;

 private:
  /// Greedily, the characters from `first` up to `end`, which holds no line feed.
  std::vector<Line> BreakParagraph(int first, int end, float maxWidth) const;
  /// It holds a single Japanese or Chinese character, with its stop or closing mark.
  bool IsLone(const Line& line) const;
  bool StrandsLastCharacter(const std::vector<Line>& lines) const;
  /// Whole sentences on each line, as many as fit; empty when a sentence is wider than a line.
  std::vector<Line> BySentences(int first, int end, float maxWidth) const;
  /// The same lines, or fewer: broken after the stops of whole sentences, or else at the narrowest width that
  /// allows them.
  std::vector<Line> Balance(int first, int end, float maxWidth, const std::vector<Line>& greedy) const;
};

/// Where a text's characters lie in a rectangle.
struct TextLayout {
  TextLayout(std::string_view text) : paragraphs(text) {}

  void Arrange(const Text::Style& newStyle, const Rect& newBox);

  Paragraphs paragraphs;
  /// What it was last arranged for.
  Text::Style style;
  std::optional<Rect> box;

  float fontSize = 0;
  bool overflows = false;
  /// The pen before each character and after the last, on the baseline.
  std::vector<Vec2> pens;
};

}  // namespace velmora
