#include "engine/draw/FrameBuilder.h"

#include "engine/draw/FigureMask.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/GraphicPainter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

namespace velmora {

const DrawList& FrameBuilder::Build(int width, int height) {
  const Vec2 pixels{static_cast<float>(width), static_cast<float>(height)};
  const Vec2 world = Screen::CanvasToWorld(Screen::Size());
  worldToPixels = Transform::From(pixels / 2, 0, {pixels.x / world.x, -pixels.y / world.y});

  entries.clear();
  masks.clear();
  Collect(Scene::Current().Root(), {.clip = {{}, pixels}});
  std::ranges::stable_sort(entries, {}, [](const Entry& entry) { return entry.inherited.order; });

  std::swap(current, previous);
  current.Begin(width, height);
  GraphicPainter painter(current, worldToPixels);
  for (const Entry& entry : entries) {
    const Inherited& inherited = entry.inherited;
    if (entry.graphic->maskInteraction == MaskInteraction::None) {
      painter.Paint(*entry.graphic, {inherited.opacity, inherited.material, {&inherited.clip, 1}});
    } else {
      painter.Paint(*entry.graphic, {inherited.opacity, inherited.material, MaskedClips(entry)});
    }
  }
  current.End();
  return current;
}

void FrameBuilder::Collect(const Node& node, Inherited inherited) {
  if (!node.IsActive()) return;
  const auto area = [&] { return inherited.clip.Intersect(worldToPixels.Bounds(node.WorldRect())); };
  inherited.order = node.sortingOrder.value_or(inherited.order);
  inherited.opacity *= node.opacity;
  if (node.material) inherited.material = &*node.material;
  if (node.clips) inherited.clip = area();
  if (inherited.opacity <= 0 || inherited.clip.IsEmpty()) return;

  for (const auto& component : node.Components()) {
    if (!component->IsLive()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
      entries.push_back({graphic, inherited});
    } else if (const auto* mask = dynamic_cast<const FigureMask*>(component.get())) {
      masks.push_back({mask, area()});
    }
  }
  for (const auto& child : node.Children()) Collect(*child, inherited);
}

std::vector<Rect> FrameBuilder::MaskedClips(const Entry& entry) const {
  std::vector<Rect> inside;
  std::vector<Rect> outside{entry.inherited.clip};
  bool isReached = false;
  for (const Mask& mask : masks) {
    if (!mask.component->Reaches(entry.inherited.order)) continue;
    isReached = true;
    for (const Rect& part : outside) inside.push_back(part.Intersect(mask.area));
    outside = Subtract(outside, mask.area);
  }
  return isReached && entry.graphic->maskInteraction == MaskInteraction::VisibleInsideMask ? inside : outside;
}

}  // namespace velmora
