/*
 * Turns each quad that a graphic draws into coloured polygons in pixels. `Paint` sets the state
 * for one graphic and then has it draw itself once for each copy: glow first, outline next, body
 * last, so that each lies over the one before. Every quad comes back through `DrawQuad`, which
 * reads that state and so relies on `Paint` having set it. It is cut to the material's tiles,
 * shifted, and cut to the clips on its way into the list.
 */
#include "engine/draw/GraphicPainter.h"

#include "engine/base/Callback.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Screen.h"

namespace velmora {
namespace {

constexpr Material PLAIN;
constexpr int OUTLINE_COPIES = 16;
constexpr int GLOW_RINGS = 3;
constexpr int GLOW_COPIES = 8;
constexpr float GLOW_COPY_OPACITY = 0.1f;
/// Linear filtering looks at two texels each way, so it starts to skip some at about this many to a pixel.
constexpr float MAX_TEXELS_PER_PIXEL = 2.3f;

// Colours are multiplied by their alpha: red 1 at alpha 0.5 becomes 128. An additive one keeps
// that colour but gets alpha 0, so blending adds it and hides nothing behind.
PackedColor Pack(const Color& color, bool isAdditive) {
  const float alpha = std::clamp(color.a, 0.f, 1.f);
  const auto byte = [&](float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * alpha * 255 + 0.5f);
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(isAdditive ? 0 : 1)};
}

// Both directions must be too dense, so a picture squeezed in only one keeps its detail. With 400
// texels over 100 pixels each way, 4 exceeds 2.3 but not 4.6, which gives one halving.
int HalvingsFor(const Texture& texture, const Rect& uv, const Quad& corners) {
  const auto isTooDense = [](float texels, Vec2 side, int halvings) {
    const float limit = MAX_TEXELS_PER_PIXEL * (1 << halvings);
    return texels * texels > limit * limit * (side.x * side.x + side.y * side.y);
  };
  int halvings = 0;
  while (halvings < Surface::MAX_HALVINGS &&
         isTooDense(uv.Width() * texture.width, corners[1] - corners[0], halvings) &&
         isTooDense(uv.Height() * texture.height, corners[3] - corners[0], halvings)) {
    ++halvings;
  }
  return halvings;
}

}  // namespace

void GraphicPainter::Paint(Graphic& graphic, const Context& context) {
  toPixels = worldToPixels * graphic.GetNode().ToWorld();
  color = graphic.Tint() * Color{.a = context.opacity};
  if (color.a <= 0 || toPixels.Determinant() == 0) return;
  material = graphic.material ? &*graphic.material : context.material ? context.material : &PLAIN;
  clips = context.clips;
  tiles.clear();
  usesReducedCopies = true;

  Guarded([&] {
    // Taken before `ShapeByMaterial` enlarges `toPixels`, or showing a part of the picture would
    // thicken the outline too. Scales of 2 and 8 give 4.
    const float pixelsPerUnit = std::sqrt(std::abs(toPixels.Determinant()));
    if (material != &PLAIN) ShapeByMaterial(graphic.GetNode().LocalRect());
    if (material->glowWidth > 0) {
      const Color faint = material->glowColor * Color{.a = GLOW_COPY_OPACITY};
      for (int ring = 1; ring <= GLOW_RINGS; ++ring) {
        PaintRing(graphic, material->glowWidth * pixelsPerUnit * ring / GLOW_RINGS, GLOW_COPIES, faint, true);
      }
    }
    if (material->outlineWidth > 0) {
      PaintRing(graphic, material->outlineWidth * pixelsPerUnit, OUTLINE_COPIES, material->outlineColor,
                false);
    }
    pass = {material->silhouette};
    graphic.Draw(*this);
  });
  // All copies of a graphic end up in one run, the unit that `FrameDamage` pairs between frames.
  list.EndRun();
}

void GraphicPainter::ShapeByMaterial(const Rect& rect) {
  const Vec2 offset = material->textureOffset;
  const Vec2 scale = material->textureScale;
  const bool showsPart =
      (offset != PLAIN.textureOffset || scale != PLAIN.textureScale) && scale.x * scale.y != 0;
  if (material->jigsaw) {
    tiles = JigsawTiles(*material->jigsaw, rect);
  } else if (showsPart) {
    tiles = {CornersOf(rect)};
  }
  // The tiles are mapped before `toPixels` changes below, so they stay on the node's rectangle
  // while the picture grows.
  for (Quad& tile : tiles) tile = Mapped(tile, toPixels);

  // Enlarging the picture and cutting it, unlike changing its texture coordinates, also suits trimmed
  // sprites.
  if (showsPart) {
    // For a rectangle from 0 to 100, offset 0.5 and scale 0.5 map it to 50 to 100. The inverse
    // stretches that part over the whole.
    const Transform rectToPart = Transform::From(rect.At(offset) - rect.min * scale, 0, scale);
    toPixels = toPixels * rectToPart.Inverse();
  }
}

void GraphicPainter::PaintRing(Graphic& graphic, float radius, int copies, const Color& flatColor,
                               bool isBlurred) {
  for (int copy = 0; copy < copies; ++copy) {
    const float angle = 2 * PI * copy / copies;
    pass = {flatColor, Vec2{std::cos(angle), std::sin(angle)} * radius, isBlurred};
    graphic.Draw(*this);
  }
}

void GraphicPainter::DrawQuad(const TexturePtr& texture, const Rect& uv, const Rect& rect, const Color& tint,
                              const Transform& placement) {
  Color shade = color * tint;
  Surface::Tone tone = Surface::Tone::Natural;
  if (pass.flatColor) {
    // The flat colour still fades with the graphic: a glow of 0.1 on a quad of 0.5 gives 0.05.
    shade = pass.flatColor->WithAlpha(pass.flatColor->a * shade.a);
    tone = Surface::Tone::White;
  } else if (material->isGrey) {
    shade = Color::Grey(Luminance(shade.r, shade.g, shade.b)).WithAlpha(shade.a);
    tone = Surface::Tone::Grey;
  }
  // Written this way round so that an alpha that is not a number is dropped too.
  if (!(shade.a > 0)) return;

  const Quad corners = Mapped(CornersOf(rect), toPixels * placement);
  if (!std::isfinite(corners[0].x + corners[0].y + corners[2].x + corners[2].y)) return;
  if (surface.texture != texture) surface.texture = texture;
  surface.tone = texture ? tone : Surface::Tone::Natural;
  surface.halvings = !texture || !usesReducedCopies ? 0
                     : pass.isBlurred               ? Surface::MAX_HALVINGS
                                                    : HalvingsFor(*texture, uv, corners);

  // Texture coordinates run from the top, and the rectangle from the bottom.
  Polygon polygon(corners, CornersOf({{uv.min.x, uv.max.y}, {uv.max.x, uv.min.y}}));
  const PackedColor packed = Pack(shade, material->isAdditive);
  if (tiles.empty()) {
    polygon.Move(pass.shift);
    AddClipped(polygon, packed);
  }
  // Cut first and shifted after, so that the copies of an outline follow the edge of the cut
  // piece.
  for (const Quad& tile : tiles) {
    Polygon part = polygon;
    part.CutTo(tile);
    part.Move(pass.shift);
    if (!part.IsEmpty()) AddClipped(part, packed);
  }
}

void GraphicPainter::AddClipped(const Polygon& polygon, PackedColor packed) {
  const Rect bounds = polygon.Bounds();
  for (const Rect& clip : clips) {
    const Rect seen = bounds.Intersect(clip);
    if (seen.IsEmpty()) continue;
    if (seen == bounds) {
      list.Add(surface, polygon, seen, packed);
      continue;
    }
    Polygon part = polygon;
    part.CutTo(CornersOf(clip));
    // A slanted polygon may miss a clip that its bounds touch, which leaves nothing after the cut.
    if (!part.IsEmpty()) list.Add(surface, part, seen, packed);
  }
}

float GraphicPainter::PixelsPerCanvasUnit() const { return list.Width() / Screen::WIDTH; }

}  // namespace velmora
