#pragma once

#include "engine/draw/DrawList.h"
#include "engine/draw/Painter.h"

namespace velmora {

class Graphic;

/// Turns what graphics draw into the polygons of a draw list, applying their materials.
class GraphicPainter final : public Painter {
 public:
  /// What a graphic takes from its place in the scene.
  struct Context {
    float opacity = 1;
    const Material* material = nullptr;
    /// Where it may be seen, in pixels. The rectangles do not overlap.
    std::span<const Rect> clips;
  };

  GraphicPainter(DrawList& list, const Transform& worldToPixels) : list(list), worldToPixels(worldToPixels) {}

  void Paint(Graphic& graphic, const Context& context);

  void DrawQuad(const TexturePtr& texture, const Rect& uv, const Rect& rect, const Color& tint,
                const Transform& placement) override;
  float PixelsPerCanvasUnit() const override;

 private:
  /// One go over the graphic's quads. An outline or a glow is many flat copies, shifted all round.
  struct Pass {
    std::optional<Color> flatColor;
    Vec2 shift;
    bool isBlurred = false;
  };

  void ShapeByMaterial(const Rect& rect);
  void PaintRing(Graphic& graphic, float radius, int copies, const Color& flatColor, bool isBlurred);
  void AddClipped(const Polygon& polygon, PackedColor color);

  DrawList& list;
  Transform worldToPixels;

  Transform toPixels;
  Color color;
  const Material* material = nullptr;
  std::span<const Rect> clips;
  /// When there are any, only what lies within them is drawn.
  std::vector<Quad> tiles;
  Pass pass;
  Surface surface;
};

}  // namespace velmora
