/*
 * Finds the node that a point of the screen hits. One walk of the scene gathers graphics and
 * masks, each with the clip that applies to it, and queries then search those lists without seeing
 * nodes added since. Masks are consulted last, for a graphic that already covers the point.
 */
#include "engine/input/HitTest.h"

#include "engine/draw/FigureMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

namespace velmora {
namespace {

Rect ScreenInWorld() { return {Screen::ScreenToWorld({}), Screen::ScreenToWorld(Screen::Size())}; }

}  // namespace

HitTargets::HitTargets() {
  Collect(Scene::Current().Root(), ScreenInWorld(), 0, true);
  // The walk meets parents before children, and the stable sort keeps that among equal orders.
  // Reversing puts the topmost first: A0, B1, C0 sort to A0, C0, B1 and become B1, C0, A0.
  std::ranges::stable_sort(targets, {}, &Target::order);
  std::ranges::reverse(targets);
}

void HitTargets::Collect(const Node& node, Rect worldClip, int order, bool isHittable) {
  if (!node.IsActive()) return;
  // A mask cuts what it reaches even where the pointer passes through the mask itself.
  isHittable = isHittable && !node.ignoresPointer;
  // Done before the components are looked at, so a clipping node cuts its own graphics too.
  if (node.clips) worldClip = worldClip.Intersect(node.WorldRect());
  order = node.sortingOrder.value_or(order);
  for (const auto& component : node.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (isHittable && graphic && graphic->catchesPointer) targets.push_back({graphic, worldClip, order});
    if (auto* mask = dynamic_cast<const FigureMask*>(component.get()); mask && mask->IsLive())
      masks.push_back({mask, worldClip.Intersect(node.WorldRect())});
  }
  for (const auto& child : node.Children()) Collect(*child, worldClip, order, isHittable);
}

bool HitTargets::IsMaskedAway(const Target& target, Vec2 worldPoint) const {
  const MaskInteraction interaction = target.graphic->maskInteraction;
  if (interaction == MaskInteraction::None) return false;
  bool isReached = false;
  bool isInside = false;
  for (const Mask& mask : masks) {
    if (!mask.component->Reaches(target.order)) continue;
    isReached = true;
    isInside = isInside || mask.worldArea.Contains(worldPoint);
  }
  // With VisibleInsideMask, a point outside the reaching masks gives false != true and is hidden.
  // A graphic that no mask reaches stays hittable.
  return isReached && isInside != (interaction == MaskInteraction::VisibleInsideMask);
}

Node* HitTargets::At(Vec2 screenPoint) const {
  const Vec2 point = Screen::ScreenToWorld(screenPoint);
  for (const Target& target : targets) {
    const Graphic* graphic = target.graphic.Get();
    // Handlers may run between two queries, so a gathered graphic can be gone or no longer live.
    if (!graphic || !graphic->IsLive() || !target.worldClip.Contains(point)) continue;
    Node& node = graphic->GetNode();
    const bool hasArea = node.ToWorld().Determinant() != 0;
    if (hasArea && graphic->Covers(node.FromWorld().Point(point))) {
      // What a mask hides is not there to be tapped; what lies beneath it is.
      if (IsMaskedAway(target, point)) continue;
      return &node;
    }
  }
  return nullptr;
}

Rect ClipAbove(const Node& node) {
  Rect clip = ScreenInWorld();
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (above->clips) clip = clip.Intersect(above->WorldRect());
  }
  return clip;
}

}  // namespace velmora
