#pragma once

#include "engine/draw/Sprite.h"

namespace velmora {

/// What a graphic draws with. It already knows the graphic's place, colour, opacity, clip and material.
class Painter {
 public:
  /// A part of a texture (`uv` from the top left) over a rectangle of the node's space, moved by `placement`
  /// first. Without a texture the rectangle is plain.
  virtual void DrawQuad(const TexturePtr& texture, const Rect& uv, const Rect& rect, const Color& tint = {},
                        const Transform& placement = {}) = 0;

  /// The whole sprite, margins included, stretched over a rectangle.
  void DrawSprite(const Sprite& sprite, const Rect& rect, const Color& tint = {},
                  const Transform& placement = {}) {
    const Vec2 stretch{rect.Width() / sprite.size.x, rect.Height() / sprite.size.y};
    DrawQuad(sprite.texture, sprite.uv,
             {rect.min + sprite.content.min * stretch, rect.min + sprite.content.max * stretch}, tint,
             placement);
  }

  /// How many real pixels one canvas unit covers, for rasterising text.
  virtual float PixelsPerCanvasUnit() const = 0;

  /// Whether a much reduced picture is drawn from a smoothed, smaller copy of its texture. It is true at the
  /// start of each graphic.
  bool usesReducedCopies = true;

 protected:
  ~Painter() = default;
};

}  // namespace velmora
