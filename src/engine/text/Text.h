#pragma once

#include <memory>
#include <string>

#include "engine/draw/Graphic.h"
#include "engine/draw/Sprite.h"

namespace velmora {

struct TextLayout;

/// A text set in its node's rectangle.
class Text : public Graphic {
 public:
  /// All that decides where the letters go.
  struct Style {
    float fontSize = 40;
    /// With best fit the text takes the largest size from `fontSize` down to this at which it fits.
    float minFontSize = 18;
    bool bestFit = true;
    bool wraps = false;
    /// Where the text lies in the rectangle: x 0 is left and 1 right, y 0 is the bottom and 1 the top.
    Vec2 alignment{0.5f, 0.5f};
    /// From one line to the next, in font sizes.
    float lineHeight = 1.25f;

    bool operator==(const Style&) const = default;
  };

  Text();
  ~Text() override;

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  const Style& GetStyle() const { return style; }
  void SetStyle(const Style& value);
  void SetBestFit(bool isOn);
  void SetFontSize(float size);

  /// The size of the text at its full font size: on one line for each paragraph, or wrapped to a width.
  Vec2 PreferredSize() const;
  float PreferredHeight(float width) const;
  /// The font size that it is drawn at.
  float FittedFontSize() const;
  /// Whether some of it lies outside the rectangle.
  bool Overflows() const;
  bool HasMissingGlyph() const;
  /// The lower left of a caret that stands before this character, in the node's space.
  Vec2 CaretPosition(int character) const;
  /// About where the letters lie, in the node's space: from the first pen to the last across, and from a
  /// descender below the lowest line to a capital above the highest.
  Rect InkBounds() const;

  void Describe(Fields& fields) override;
  void Draw(Painter& painter) override;
  /// `color` is that of the letters; only its opacity holds for the outline and the shadow too.
  Color Tint() const override { return Color::White().WithAlpha(color.a); }
  float ContentWidth() const override { return PreferredSize().x; }
  float ContentHeight() const override {
    return style.wraps ? PreferredHeight(GetNode().Size().x) : PreferredSize().y;
  }

  /// How much is added to each side of every stroke, in font sizes.
  float boldness = 0;
  float outlineWidth = 0;
  Color outlineColor;
  Vec2 shadowOffset;
  Color shadowColor{0, 0, 0, 0};
  /// Only so many characters are drawn, each where it lies in the whole text; below 0 all are.
  int visibleCharacters = -1;

 private:
  const TextLayout& Layout() const;

  std::string text;
  Style style;
  mutable std::unique_ptr<TextLayout> layout;
};

}  // namespace velmora
