#include "engine/input/HitTest.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

namespace velmora {

HitTargets::HitTargets() {
  Collect(Scene::Current().Root(), {Screen::ScreenToWorld({}), Screen::ScreenToWorld(Screen::Size())}, 0);
  std::ranges::stable_sort(targets, {}, &Target::order);
  std::ranges::reverse(targets);
}

void HitTargets::Collect(const Node& node, Rect worldClip, int order) {
  if (!node.IsActive() || node.ignoresPointer) return;
  if (node.clips) worldClip = worldClip.Intersect(node.WorldRect());
  order = node.sortingOrder.value_or(order);
  for (const auto& component : node.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->catchesPointer) targets.push_back({graphic, worldClip, order});
  }
  for (const auto& child : node.Children()) Collect(*child, worldClip, order);
}

Node* HitTargets::At(Vec2 screenPoint) const {
  const Vec2 point = Screen::ScreenToWorld(screenPoint);
  for (const Target& target : targets) {
    const Graphic* graphic = target.graphic.Get();
    if (!graphic || !graphic->IsLive() || !target.worldClip.Contains(point)) continue;
    Node& node = graphic->GetNode();
    const bool hasArea = node.ToWorld().Determinant() != 0;
    if (hasArea && graphic->Covers(node.FromWorld().Point(point))) return &node;
  }
  return nullptr;
}

}  // namespace velmora
