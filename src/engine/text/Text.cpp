/*
 * Lays out a string within its node's rectangle, measures it and draws it as quads of glyphs cut
 * from the font pages. The layout is made from the text when first needed and arranged again at
 * each use, so measuring, carets and drawing all follow the current style and rectangle. Drawing
 * picks a whole pixel size, asks `Fonts` for each glyph at that size and scales the result back to
 * canvas units. Layers go from back to front: shadow, outline, bold, then plain letters.
 */
#include "engine/text/Text.h"

#include <limits>

#include "engine/base/Service.h"
#include "engine/draw/Painter.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace velmora {
namespace {

/// Letters do not fall on whole pixels. Small ones stay even when they are rasterised somewhat finer than the
/// screen.
constexpr float OVERSAMPLING = 1.5f;
constexpr float OVERSAMPLED_BELOW_PIXELS = 36;
// `Fonts` packs the size and the outline into 16 bits each of a glyph's key, so both must stay far
// below 65536.
constexpr int MAX_PIXEL_SIZE = 400;
/// From the baseline down to the foot of a caret, in font sizes.
constexpr float CARET_DROP = 0.15f;
/// Above the baseline and below it, in font sizes.
constexpr float CAP_HEIGHT = 0.76f;
constexpr float DESCENDER = 0.2f;
constexpr float MAX_STROKE_PIXELS = 100;

// Drops the fraction, so callers round or ceil first.
int StrokeOf(float pixels) { return pixels > 0 ? static_cast<int>(std::min(pixels, MAX_STROKE_PIXELS)) : 0; }

}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::Describe(Fields& fields) {
  fields.Optional("color", color);
  fields.Optional("text", text);
  fields.Optional("fontSize", style.fontSize);
  fields.Optional("minFontSize", style.minFontSize);
  fields.Optional("bestFit", style.bestFit);
  fields.Optional("wrap", style.wraps);
  fields.Optional("align", style.alignment);
  fields.Optional("lineHeight", style.lineHeight);
  fields.Optional("bold", boldness);
  fields.Optional("outline", outlineWidth);
  fields.Optional("outlineColor", outlineColor);
  fields.Optional("shadow", shadowOffset);
  fields.Optional("shadowColor", shadowColor);
}

void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  // The layout is built from the old text. A change of style needs no reset, since `Layout` passes
  // the style on at each call.
  layout.reset();
  GetNode().InvalidateLayout();
}

void Text::SetStyle(const Style& value) {
  if (std::exchange(style, value) != value) GetNode().InvalidateLayout();
}

void Text::SetBestFit(bool isOn) { style.bestFit = isOn; }

void Text::SetFontSize(float size) {
  if (std::exchange(style.fontSize, size) != size) GetNode().InvalidateLayout();
}

// The reference lasts only until `SetText` changes the text.
const TextLayout& Text::Layout() const {
  if (!layout) layout = std::make_unique<TextLayout>(text);
  layout->Arrange(style, GetNode().LocalRect());
  return *layout;
}

Vec2 Text::PreferredSize() const {
  // With infinite width no line breaks for lack of room. Widths come in font sizes: a widest line
  // of 5 at font size 20 is 100 units.
  const auto lines = Layout().paragraphs.Break(std::numeric_limits<float>::infinity());
  const float width = std::ranges::max(lines, {}, &Paragraphs::Line::width).width;
  return Vec2{width, static_cast<float>(lines.size()) * style.lineHeight} * style.fontSize;
}

float Text::PreferredHeight(float width) const {
  if (!style.wraps || width <= 0) return PreferredSize().y;
  return static_cast<float>(Layout().paragraphs.Break(width / style.fontSize).size()) * style.lineHeight *
         style.fontSize;
}

float Text::FittedFontSize() const { return Layout().fontSize; }

bool Text::Overflows() const { return Layout().overflows; }

bool Text::HasMissingGlyph() const {
  return std::ranges::any_of(Layout().paragraphs.characters, [](char32_t character) {
    return character >= U' ' && !Service<Fonts>().Has(character);
  });
}

Vec2 Text::CaretPosition(int character) const {
  const TextLayout& set = Layout();
  // An index past the end gives the last pen, a negative one the first.
  return set.pens[std::clamp(character, 0, static_cast<int>(set.pens.size()) - 1)] -
         Vec2{0, CARET_DROP * set.fontSize};
}

// Estimated from the pens and fixed letter heights, without outline or shadow. At font size 50 it
// reaches 10 below the lowest baseline and 38 above the highest.
Rect Text::InkBounds() const {
  const TextLayout& set = Layout();
  if (set.pens.empty()) return {};
  Vec2 low = set.pens.front();
  Vec2 high = low;
  for (const Vec2 pen : set.pens) {
    low = {std::min(low.x, pen.x), std::min(low.y, pen.y)};
    high = {std::max(high.x, pen.x), std::max(high.y, pen.y)};
  }
  return {low - Vec2{0, DESCENDER * set.fontSize}, high + Vec2{0, CAP_HEIGHT * set.fontSize}};
}

void Text::Draw(Painter& painter) {
  if (text.empty()) return;
  const TextLayout& set = Layout();
  // A size of zero would make `unitsPerPixel` zero, and the strokes divide by it.
  if (set.fontSize <= 0) return;
  const std::u32string& characters = set.paragraphs.characters;
  // The whole text is laid out, so letters keep their places as more are shown.
  const std::size_t count = std::min(characters.size(), static_cast<std::size_t>(visibleCharacters));

  // A text that is only pulsing keeps its glyphs; one that is shown much enlarged gets finer ones.
  const float nodeScale = GetNode().ToWorld().yAxis.Length() / Screen::WORLD_PER_CANVAS_UNIT;
  // A scale of 1.2 counts as 1 and 2.6 as 3.
  float pixels = set.fontSize * painter.PixelsPerCanvasUnit() * std::clamp(std::round(nodeScale), 1.f, 3.f);
  if (pixels < OVERSAMPLED_BELOW_PIXELS) pixels *= OVERSAMPLING;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(pixels)), 1, MAX_PIXEL_SIZE);
  // Taken after the clamp, so text beyond the largest pixel size is enlarged, not cut short.
  const float unitsPerPixel = set.fontSize / static_cast<float>(pixelSize);
  // Outline and shadow are given for the style's size: text fitted from 40 down to 20 halves them.
  const float shrink = set.fontSize / style.fontSize;
  const int outline = StrokeOf(std::ceil(outlineWidth * shrink / unitsPerPixel));
  // Strokes come in whole pixels, so small bold letters get at least one rather than none.
  const int thickening =
      boldness > 0 ? std::max(1, StrokeOf(std::round(boldness * set.fontSize / unitsPerPixel))) : 0;

  Fonts& fonts = Service<Fonts>();
  const auto drawLayer = [&](int layerOutline, Vec2 offset, const Color& tint) {
    for (std::size_t i = 0; i < count; ++i) {
      if (characters[i] <= U' ') continue;
      // The reference holds only until the next call, so the glyph is drawn at once.
      const Glyph& glyph = fonts.Rasterize(characters[i], pixelSize, layerOutline);
      if (!glyph.texture) continue;
      const Vec2 pen = set.pens[i] + offset;
      painter.DrawQuad(glyph.texture, glyph.uv,
                       {pen + glyph.rect.min * unitsPerPixel, pen + glyph.rect.max * unitsPerPixel}, tint);
    }
  };
  if (shadowColor.a > 0) drawLayer(outline + thickening, shadowOffset * shrink, shadowColor);
  // Widened by the bold stroke, which would otherwise cover it: outline 3 and bold 2 make 5,
  // leaving 3 visible.
  if (outline > 0) drawLayer(outline + thickening, {}, outlineColor);
  if (thickening > 0) drawLayer(thickening, {}, color.WithAlpha(1));
  drawLayer(0, {}, color.WithAlpha(1));
}

}  // namespace velmora
