#include "engine/draw/FrameBuilder.h"

#include <ranges>

#include "engine/draw/FigureMask.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/GraphicPainter.h"
#include "engine/draw/Opaque.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

namespace velmora {

const DrawList& FrameBuilder::Build(int width, int height) {
  const Vec2 pixels{static_cast<float>(width), static_cast<float>(height)};
  const Vec2 world = Screen::CanvasToWorld(Screen::Size());
  worldToPixels = Transform::From(pixels / 2, 0, {pixels.x / world.x, -pixels.y / world.y});

  entries.clear();
  masks.clear();
  covers.clear();
  Collect(Scene::Current().Root(), {.clip = {{}, pixels}});
  std::ranges::stable_sort(entries, {}, [](const Entry& entry) { return entry.inherited.order; });

  std::swap(current, previous);
  current.Begin(width, height);
  GraphicPainter painter(current, worldToPixels);
  hidden.clear();
  for (const Entry& entry : entries) {
    const std::span<const Rect> clips = VisibleClips(entry);
    if (clips.empty()) {
      hidden.push_back(entry);
    } else {
      painter.Paint(*entry.graphic, {entry.inherited.opacity, entry.inherited.material, clips});
    }
  }
  KeepHiddenSurfaces();
  current.End();
  return current;
}

void FrameBuilder::KeepHiddenSurfaces() {
  if (!std::ranges::equal(hidden, lastHidden, {}, &Entry::graphic, &Entry::graphic)) {
    // Painted once more, unseen, to learn what they draw from.
    scratch.Begin(current.Width(), current.Height());
    GraphicPainter painter(scratch, worldToPixels);
    for (const Entry& entry : hidden) {
      painter.Paint(*entry.graphic,
                    {entry.inherited.opacity, entry.inherited.material, {&entry.inherited.clip, 1}});
    }
    scratch.End();
    hiddenSurfaces.clear();
    for (const DrawList::Batch& batch : scratch.Batches()) hiddenSurfaces.push_back(batch.surface);
    std::swap(hidden, lastHidden);
  }
  current.kept = hiddenSurfaces;
}

void FrameBuilder::Collect(const Node& node, Inherited inherited) {
  if (!node.IsActive()) return;
  const auto area = [&] { return inherited.clip.Intersect(worldToPixels.Bounds(node.WorldRect())); };
  inherited.order = node.sortingOrder.value_or(inherited.order);
  inherited.opacity *= node.opacity;
  if (node.material) inherited.material = &*node.material;
  if (node.clips) inherited.clip = area();
  if (inherited.opacity <= 0 || inherited.clip.IsEmpty()) return;

  const std::size_t first = entries.size();
  bool isOpaque = false;
  for (const auto& component : node.Components()) {
    if (!component->IsLive()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
      entries.push_back({graphic, inherited, entries.size()});
    } else if (const auto* mask = dynamic_cast<const FigureMask*>(component.get())) {
      masks.push_back({mask, area()});
    } else if (dynamic_cast<const Opaque*>(component.get())) {
      isOpaque = true;
    }
  }
  if (isOpaque && AreSolid(node, inherited, first)) covers.push_back({first, inherited.order, area()});
  for (const auto& child : node.Children()) Collect(*child, inherited);
}

bool FrameBuilder::AreSolid(const Node& node, const Inherited& inherited, std::size_t first) const {
  const Transform& toWorld = node.ToWorld();
  const auto isPlain = [](const Entry& entry) {
    const Graphic& graphic = *entry.graphic;
    return graphic.Tint().a >= 1 && !graphic.material && graphic.maskInteraction == MaskInteraction::None;
  };
  return toWorld.xAxis.y == 0 && toWorld.yAxis.x == 0 && inherited.opacity >= 1 && !inherited.material &&
         first < entries.size() && std::ranges::all_of(std::span(entries).subspan(first), isPlain);
}

std::span<const Rect> FrameBuilder::VisibleClips(const Entry& entry) {
  const Rect& clip = entry.inherited.clip;
  const auto hides = [&](const Cover& cover) { return cover.Hides(entry); };
  // Most graphics beneath a backdrop lie wholly under it.
  for (const Cover& cover : covers | std::views::filter(hides)) {
    if (clip.Intersect(cover.area) == clip) return {};
  }
  const bool isMasked = entry.graphic->maskInteraction != MaskInteraction::None;
  if (!isMasked && std::ranges::none_of(covers, hides)) return {&clip, 1};
  visible = isMasked ? MaskedClips(entry) : std::vector{clip};
  for (const Cover& cover : covers | std::views::filter(hides)) visible = Subtract(visible, cover.area);
  return visible;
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
