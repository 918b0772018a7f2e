/*
 * Draws a sprite or a plain colour into the node's box, fitted, sliced, mirrored and filled in
 * part. `Draw` works out where the whole picture lies and which window of it shows, and `Picture`
 * cuts its quads to that window. Filling and cropping are thus done on the unmirrored picture, and
 * the mirroring comes last, as a transform on each quad. `DrawnRect` works out bounds from the
 * same state without painting.
 */
#include "engine/ui/Image.h"

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/draw/Painter.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Fields.h"

namespace velmora {
namespace {

/// The slanted edge of a radial fill is made of this many strips.
constexpr int RADIAL_STRIPS = 96;

/// A sprite, or a plain colour, laid over a rectangle, of which any upright part can be drawn.
struct Picture {
  Painter& painter;
  // Null for a plain colour.
  const Sprite* sprite;
  // Where the untrimmed sprite lies, which may reach beyond the node's box in `Cover` mode.
  Rect rect;
  /// 0 when the sprite is not sliced.
  float borderScale;
  Transform mirror;

  void Draw(const Rect& window) const {
    if (!sprite) {
      DrawPiece({{0, 0}, {1, 1}}, rect, window);
    } else if (borderScale > 0) {
      DrawSliced(window);
    } else {
      const Vec2 stretch{rect.Width() / sprite->size.x, rect.Height() / sprite->size.y};
      // The texture holds only the trimmed content, so the quad covers that share of `rect`:
      // content from 10 to 90 of a sprite 100 wide, drawn 200 wide, lies from 20 to 180.
      DrawPiece(sprite->uv,
                {rect.min + sprite->content.min * stretch, rect.min + sprite->content.max * stretch}, window);
    }
  }

  void DrawSliced(const Rect& window) const {
    const Edges& border = sprite->border;
    const Vec2 size = sprite->size;
    // One factor for all four keeps the corners round in a box that is too small for them.
    float scale = borderScale;
    // Borders of 20 and 20 in a box 30 wide bring the scale down to 0.75, so that the two corners
    // meet at 15 and do not overlap.
    if (const float across = border.left + border.right; across > 0)
      scale = std::min(scale, rect.Width() / across);
    if (const float up = border.top + border.bottom; up > 0) scale = std::min(scale, rect.Height() / up);

    const float xs[] = {rect.min.x, rect.min.x + border.left * scale, rect.max.x - border.right * scale,
                        rect.max.x};
    // Runs from the top down, unlike `xs`, to keep step with `vs`, which counts from the sprite's
    // top edge.
    const float ys[] = {rect.max.y, rect.max.y - border.top * scale, rect.min.y + border.bottom * scale,
                        rect.min.y};
    const float us[] = {0, border.left / size.x, 1 - border.right / size.x, 1};
    const float vs[] = {0, border.top / size.y, 1 - border.bottom / size.y, 1};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        DrawPiece({sprite->uv.At({us[column], vs[row]}), sprite->uv.At({us[column + 1], vs[row + 1]})},
                  {{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}}, window);
      }
    }
  }

  void DrawPiece(const Rect& uv, const Rect& piece, const Rect& window) const {
    const Rect shown = piece.Intersect(window);
    // Leaving here also keeps a middle piece that has shrunk to nothing from being divided by its
    // zero width below.
    if (shown.IsEmpty()) return;
    const auto uvAt = [&](float x, float y) {
      // Texture coordinates follow the cut: a piece that loses its right half also loses the right
      // half of its texture, and is not squeezed.
      return uv.At({(x - piece.min.x) / piece.Width(), (piece.max.y - y) / piece.Height()});
    };
    static const TexturePtr PLAIN;
    painter.DrawQuad(sprite ? sprite->texture : PLAIN,
                     {uvAt(shown.min.x, shown.max.y), uvAt(shown.max.x, shown.min.y)}, shown, {}, mirror);
  }
};

Rect FilledPart(const Rect& rect, Image::Fill from, float amount) {
  switch (from) {
    case Image::Fill::Left: return {rect.min, rect.At({amount, 1})};
    // An amount of 0.25 keeps the stretch from 0.75 to 1.
    case Image::Fill::Right: return {rect.At({1 - amount, 0}), rect.max};
    case Image::Fill::Bottom: return {rect.min, rect.At({1, amount})};
    case Image::Fill::Top: return {rect.At({0, 1 - amount}), rect.max};
    case Image::Fill::Radial: break;
  }
  return rect;
}

void DrawRadial(const Picture& picture, const Rect& window, float amount) {
  constexpr int QUARTERS = 4;
  for (int quarter = 0; quarter < QUARTERS; ++quarter) {
    // Takes a point of the first quarter, the upper right one of a square from -1 to 1, into this one.
    const auto place = [&](Vec2 point) {
      // A quarter turn clockwise: the top (0, 1) goes to the right (1, 0), so the fill sweeps
      // clockwise from the top before any mirroring.
      for (int turn = 0; turn < quarter; ++turn) point = {point.y, -point.x};
      return window.At((point + Vec2{1, 1}) / 2);
    };
    const auto draw = [&](Vec2 from, Vec2 to) {
      const Vec2 a = place(from);
      const Vec2 b = place(to);
      // Turning swaps which corner is the lower left, so the corners are sorted again.
      picture.Draw({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    };
    // An amount of 0.6 gives 2.4, 1.4, 0.4 and -0.6: two full quarters, one in part and one left
    // out.
    const float share = amount * QUARTERS - static_cast<float>(quarter);
    if (share >= 1) {
      draw({0, 0}, {1, 1});
    } else if (share > 0) {
      // The edge leans from the vertical by this share of a right angle. At 0.5 the slope is 1,
      // and a strip at height 0.25 reaches 0.25 to the right.
      const float slope = std::tan(share * PI / 2);
      for (int strip = 0; strip < RADIAL_STRIPS; ++strip) {
        const float bottom = static_cast<float>(strip) / RADIAL_STRIPS;
        const float top = static_cast<float>(strip + 1) / RADIAL_STRIPS;
        draw({0, bottom}, {std::clamp(slope * (bottom + top) / 2, 0.f, 1.f), top});
      }
    }
  }
}

Rect Fitted(const Rect& box, Vec2 size, Image::Mode mode, Vec2 focus) {
  if (mode == Image::Mode::Stretch) return box;
  const float byWidth = box.Width() / size.x;
  const float byHeight = box.Height() / size.y;
  // A 200 by 100 sprite in a 100 by 100 box stays at 200 by 100 to cover it, and becomes 100 by 50
  // otherwise.
  size = size * (mode == Image::Mode::Cover ? std::max(byWidth, byHeight) : std::min(byWidth, byHeight));
  // Focus shares out the spare room, which is negative where the sprite overflows: 100 - 200 at a
  // focus of 0.5 starts it 50 before the box.
  const Vec2 corner = box.min + (box.Size() - size) * focus;
  return {corner, corner + size};
}

}  // namespace

void Image::SetSprite(std::string_view id) {
  sprite = Resources::Find<Sprite>(id);
  // The sprite is empty from here on, so `Draw` shows nothing, or the bare colour if `isPlain` is
  // set.
  if (!sprite) Console::Error(Format("{0}: there is no sprite \"{1}\"", GetNode().Path(), id));
}

void Image::SetNativeSize() {
  if (sprite) GetNode().SetSize(sprite->size);
}

void Image::Describe(Fields& fields) {
  const bool hasSprite = fields.Optional("sprite", sprite);
  const bool hasColor = fields.Optional("color", color);
  // A colour beside a sprite does not count as plain, and an image given neither draws nothing
  // until it gets a sprite.
  isPlain = hasColor && !hasSprite;
  fields.Optional("catchesPointer", catchesPointer);
  fields.Optional("maskInteraction", maskInteraction);
  fields.Optional("mode", mode);
  fields.Optional("fillAmount", fillAmount);
  fields.Optional("fillFrom", fillFrom);
  fields.Optional("flipX", flipX);
  fields.Optional("flipY", flipY);
  fields.Optional("focus", focus);
  fields.Optional("borderScale", borderScale);
}

void Image::Draw(Painter& painter) {
  const Rect box = GetNode().LocalRect();
  // Written as a negation so that a fill amount that is not a number also draws nothing.
  if ((!sprite && !isPlain) || box.IsEmpty() || !(fillAmount > 0)) return;

  const Vec2 flip{flipX ? -1.f : 1.f, flipY ? -1.f : 1.f};
  const bool isSliced = sprite && mode == Mode::Stretch && sprite->border != Edges{};
  // The offset keeps the box's centre in place: with the centre at x = 30, a flip takes x = 10 to
  // 60 - 10 = 50.
  Picture picture{painter, sprite.get(), sprite ? Fitted(box, sprite->size, mode, focus) : box,
                  isSliced ? borderScale : 0, Transform::From(box.Center() - box.Center() * flip, 0, flip)};
  // Cuts off what `Cover` lets hang over the box.
  const Rect whole = picture.rect.Intersect(box);
  if (fillAmount >= 1) {
    picture.Draw(whole);
  } else if (fillFrom == Fill::Radial) {
    DrawRadial(picture, whole, fillAmount);
  } else {
    // For an unsliced picture this is only a window: the picture keeps its size and place while
    // more of it is uncovered.
    const Rect part = FilledPart(whole, fillFrom, fillAmount);
    // A sliced bar keeps its round end instead of being cut off.
    if (isSliced) picture.rect = part;
    picture.Draw(part);
  }
}

Rect Image::DrawnRect() const {
  const Rect box = GetNode().LocalRect();
  if ((!sprite && !isPlain) || box.IsEmpty() || !(fillAmount > 0)) return {};
  Rect drawn = box;
  if (sprite) {
    const Rect fitted = Fitted(box, sprite->size, mode, focus);
    drawn = fitted;
    // A sliced sprite is not trimmed; the others leave out their transparent margins.
    if (sprite->border == Edges{} && sprite->size.x > 0 && sprite->size.y > 0) {
      const Vec2 stretch{fitted.Width() / sprite->size.x, fitted.Height() / sprite->size.y};
      Rect content{fitted.min + sprite->content.min * stretch, fitted.min + sprite->content.max * stretch};
      // Mirrored about the middle of the box, as it is drawn.
      const Vec2 middle = box.Center();
      if (flipX)
        content = {{2 * middle.x - content.max.x, content.min.y},
                   {2 * middle.x - content.min.x, content.max.y}};
      if (flipY)
        content = {{content.min.x, 2 * middle.y - content.max.y},
                   {content.max.x, 2 * middle.y - content.min.y}};
      drawn = content;
    }
    drawn = drawn.Intersect(box);
  }
  // A radial fill is reported at its full extent, however little of it is drawn.
  if (fillAmount < 1 && fillFrom != Fill::Radial) drawn = FilledPart(drawn, fillFrom, fillAmount);
  return drawn.IsEmpty() ? Rect{} : drawn;
}

}  // namespace velmora
