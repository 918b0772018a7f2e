/*
 * Decides which points a node catches from its rectangle, shape and reach, and gives a node such
 * an area when no graphic on it catches the pointer.
 */
#include "engine/ui/HitArea.h"

#include "engine/templates/Fields.h"

namespace velmora {

void HitArea::Describe(Fields& fields) {
  fields.Optional("shape", shape);
  fields.Optional("reach", reach);
}

bool HitArea::Covers(Vec2 point) const {
  const Rect rect = GetNode().LocalRect();
  if (shape == Shape::Circle) {
    // A 100 by 60 box with a reach of 5 gives a radius of 35.
    return (point - rect.Center()).Length() <= std::min(rect.Width(), rect.Height()) / 2 + reach;
  }
  return Rect::Around(rect.Center(), rect.Size() + Vec2{reach, reach} * 2).Contains(point);
}

void MakeHittable(Node& node) {
  for (const auto& component : node.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic && graphic->catchesPointer) return;
  }
  node.Add<HitArea>();
}

}  // namespace velmora
