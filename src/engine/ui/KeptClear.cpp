#include "engine/ui/KeptClear.h"

#include <algorithm>
#include <iterator>

#include "engine/draw/Graphic.h"
#include "engine/draw/Opaque.h"
#include "engine/input/HitTest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"

namespace velmora {
namespace {

/// Below this it is still fading in, or nearly gone.
constexpr float FAINT = 0.1f;
/// The least font size of a title: that of a popup's or a screen's heading, a name, a pack card's.
constexpr float TITLE_FONT_SIZE = 44;

float OpacityOf(const Node& node) {
  float opacity = 1;
  for (const Node* above = &node; above; above = above->Parent()) opacity *= above->opacity;
  return opacity;
}

}  // namespace

Covers::Covers() { Walk(Scene::Current().Root(), false); }

bool Covers::Hide(const Node& node, const Rect& world) const {
  const auto found = sequences.find(&node);
  if (found == sequences.end()) return false;
  const int order = node.EffectiveSortingOrder();
  return std::ranges::any_of(covers, [&](const Cover& cover) {
    const bool isAfter = cover.order > order || (cover.order == order && cover.sequence > found->second);
    return isAfter && cover.area.Contains(world.min) && cover.area.Contains(world.max);
  });
}

void Covers::Walk(const Node& node, bool isTinted) {
  if (!node.IsActive() || node.opacity <= 0) return;
  isTinted = isTinted || node.opacity < 1 || node.material;
  const std::size_t sequence = sequences.size();
  sequences.emplace(&node, sequence);
  if (!isTinted && IsSolid(node)) {
    const Opaque& opaque = *node.Get<Opaque>();
    const Rect local = node.LocalRect();
    const Vec2 margin{std::min(opaque.inset, local.Width() / 2), std::min(opaque.inset, local.Height() / 2)};
    const Rect area =
        KeptClear::SeenPart(node, node.ToWorld().Bounds({local.min + margin, local.max - margin}));
    if (!area.IsEmpty()) covers.push_back({sequence, node.EffectiveSortingOrder(), area});
  }
  for (const auto& child : node.Children()) Walk(*child, isTinted);
}

bool Covers::IsSolid(const Node& node) {
  const Opaque* opaque = node.Get<Opaque>();
  if (!opaque || !opaque->IsLive()) return false;
  bool hasGraphics = false;
  for (const auto& component : node.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (!graphic || !graphic->IsLive()) continue;
    if (graphic->Tint().a < 1 || graphic->material || graphic->maskInteraction != MaskInteraction::None)
      return false;
    hasGraphics = true;
  }
  const Transform& toWorld = node.ToWorld();
  return hasGraphics && toWorld.xAxis.y == 0 && toWorld.yAxis.x == 0;
}

void KeptClear::Describe(Fields& fields) {
  fields.Optional("from", from);
  fields.Optional("to", to);
  fields.Optional("control", isControl);
}

Rect KeptClear::WorldBounds() const {
  const Node& node = GetNode();
  if (!IsLive() || node.IsDoomed()) return {};
  float opacity = OpacityOf(node);
  if (const Graphic* graphic = node.Get<Graphic>()) opacity *= graphic->IsLive() ? graphic->color.a : 0;
  if (opacity < FAINT) return {};
  const Rect own = node.LocalRect();
  return SeenPart(node, node.ToWorld().Bounds({own.At(from), own.At(to)}));
}

Rect KeptClear::SeenPart(const Node& node, Rect world) {
  // What a list scrolls out of its window is not seen.
  for (const Node* above = node.Parent(); above && !world.IsEmpty(); above = above->Parent()) {
    if (above->clips) world = world.Intersect(above->ToWorld().Bounds(above->LocalRect()));
  }
  return world.IsEmpty() ? Rect{} : world;
}

std::vector<std::pair<const Node*, Rect>> KeptClear::AllInView() {
  const Covers covers;
  std::vector<std::pair<const Node*, Rect>> parts;
  for (const Ref<KeptClear>& part : Scene::Current().Root().GetAllBelow<KeptClear>()) {
    if (part->isControl) continue;
    const Rect bounds = part->WorldBounds();
    if (!bounds.IsEmpty() && !covers.Hide(part->GetNode(), bounds))
      parts.emplace_back(&part->GetNode(), bounds);
  }
  return parts;
}

std::vector<std::pair<const Node*, Rect>> KeptClear::WordsAndParts() {
  const Covers covers;
  std::vector<std::pair<const Node*, Rect>> found;
  for (const Ref<Text>& text : Scene::Current().Root().GetAllBelow<Text>()) {
    const Node& node = text->GetNode();
    if (!text->IsLive() || node.IsDoomed() || text->GetText().empty() || text->color.a <= 0) continue;
    if (OpacityOf(node) < FAINT) continue;
    const Rect ink = SeenPart(node, node.ToWorld().Bounds(text->InkBounds()));
    if (!ink.IsEmpty() && !covers.Hide(node, ink)) found.emplace_back(&node, ink);
  }
  std::ranges::move(AllInView(), std::back_inserter(found));
  return found;
}

bool KeptClear::IsTitle(const Text& text) { return text.GetStyle().fontSize >= TITLE_FONT_SIZE; }

std::vector<std::pair<const Node*, Rect>> KeptClear::Controls() {
  const HitTargets targets;
  const Rect screen{Screen::ScreenToWorld({}), Screen::ScreenToWorld(Screen::Size())};
  std::vector<std::pair<const Node*, Rect>> found;
  for (const Ref<Button>& button : Scene::Current().Root().GetAllBelow<Button>()) {
    const Node& node = button->GetNode();
    if (!button->IsLive() || node.IsDoomed() || OpacityOf(node) < FAINT) continue;
    // What the player sees of it: a place on the map is tapped anywhere on it, but shows only its plate.
    const Node& look = button->lookNode ? *button->lookNode : node;
    const Rect seen = SeenPart(look, look.WorldRect()).Intersect(screen);
    if (seen.IsEmpty()) continue;
    // The shade behind a popup, or the catcher round an info bubble, is no control, and what lies under a
    // popup's shade cannot be tapped.
    if (seen.Width() >= screen.Width() && seen.Height() >= screen.Height()) continue;
    const Node* hit = targets.At(Screen::WorldToScreen(seen.Center()));
    if (hit && hit->IsWithin(node)) found.emplace_back(&node, seen);
  }
  // What the player plays on, such as the gems of a board, which the mark lies beside.
  for (const Ref<KeptClear>& part : Scene::Current().Root().GetAllBelow<KeptClear>()) {
    const Node& node = part->GetNode();
    if (!part->isControl || !node.Parent()) continue;
    const Rect seen = part->WorldBounds().Intersect(screen);
    if (seen.IsEmpty() || (seen.Width() >= screen.Width() && seen.Height() >= screen.Height())) continue;
    // A tap between the gems, where a cell does not catch it, still reaches the board, and one that a shade
    // or a popup catches does not.
    const Node* hit = targets.At(Screen::WorldToScreen(seen.Center()));
    if (!hit || hit->IsWithin(*node.Parent())) found.emplace_back(&node, seen);
  }
  return found;
}

}  // namespace velmora
