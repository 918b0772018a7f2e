/*
 * Turns the scene into the draw list of one frame. Build walks the tree with Collect, which
 * gathers graphics, masks and opaque covers, then sorts the graphics by order, cuts their clips by
 * masks and covers, and paints what is left. Masks and covers act on graphics elsewhere in the
 * tree, so painting waits until the walk is over. A cover that fills the frame is remembered, and
 * the next frame checks it again and skips the subtrees beneath it. The working lists are members
 * that each call fills anew.
 */
#include "engine/draw/FrameBuilder.h"

#include <ranges>
#include <typeinfo>

#include "engine/draw/FigureMask.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/GraphicPainter.h"
#include "engine/draw/Opaque.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

namespace velmora {

namespace {

/// Graphics beneath a backdrop over the whole frame are walked now and then all the same, so that the
/// textures kept for them follow what they show.
constexpr int FRAMES_BETWEEN_FULL_WALKS = 60;

}  // namespace

const DrawList& FrameBuilder::Build(int width, int height) {
  const Vec2 pixels{static_cast<float>(width), static_cast<float>(height)};
  const Vec2 world = Screen::CanvasToWorld(Screen::Size());
  // The minus turns the y axis over, as pixels count down from the top. This comes first because
  // FindBackdrop, Collect and the painters all rely on it.
  worldToPixels = Transform::From(pixels / 2, 0, {pixels.x / world.x, -pixels.y / world.y});
  const Rect frame{{}, pixels};

  entries.clear();
  masks.clear();
  covers.clear();
  backdrop = FindBackdrop(frame);
  // The keys are node addresses, so the summaries are dropped as soon as the tree's revision
  // changes.
  if (summariesRevision != Node::TreeRevision()) {
    summaries.clear();
    summariesRevision = Node::TreeRevision();
  }
  // Only frames with a backdrop are counted: the 60th of them drops it and walks everything.
  const bool isRefresh = backdrop && ++framesSinceFullWalk >= FRAMES_BETWEEN_FULL_WALKS;
  if (isRefresh) {
    backdrop.reset();
    framesSinceFullWalk = 0;
  }
  Collect(Scene::Current().Root(), {.clip = frame});
  // A picture that is not ready must not hide what lies beneath it, so its cover goes before any
  // clip is cut.
  std::erase_if(covers, [&](const Cover& cover) { return !IsDrawnFrom(*cover.node, frame); });
  const auto order = [](const Entry& entry) { return entry.inherited.order; };
  // The sort must be stable, since graphics of one order are drawn in the tree's order.
  if (!std::ranges::is_sorted(entries, {}, order)) std::ranges::stable_sort(entries, {}, order);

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
  // The topmost cover over the whole frame.
  lastBackdrop = nullptr;
  for (int topmost = std::numeric_limits<int>::min(); const Cover& cover : covers) {
    // With >= the later of two covers of the same order wins, as it lies above the other.
    if (cover.area == frame && cover.order >= topmost) {
      lastBackdrop = cover.node;
      topmost = cover.order;
    }
  }
  // With a backdrop, the skipped subtrees are absent from `hidden`, so the surfaces found without
  // one are used again.
  if (!backdrop) {
    KeepHiddenSurfaces(isRefresh);
  } else {
    current.kept = hiddenSurfaces;
  }
  // This follows the painting of hidden graphics, which may also add glyphs to a texture of this
  // list; the revisions are read here.
  current.End();
  return current;
}

void FrameBuilder::KeepHiddenSurfaces(bool evenIfSame) {
  if (evenIfSame || !std::ranges::equal(hidden, lastHidden, {}, &Entry::graphic, &Entry::graphic)) {
    // Painted once more, unseen, to learn what they draw from.
    scratch.Begin(current.Width(), current.Height());
    GraphicPainter painter(scratch, worldToPixels);
    for (const Entry& entry : hidden) {
      painter.Paint(*entry.graphic,
                    {entry.inherited.opacity, entry.inherited.material, {&entry.inherited.clip, 1}});
    }
    // Closes the last run, which would otherwise be in no batch and leave its surface out.
    scratch.End();
    hiddenSurfaces.clear();
    for (const DrawList::Batch& batch : scratch.Batches()) hiddenSurfaces.push_back(batch.surface);
    std::swap(hidden, lastHidden);
  }
  current.kept = hiddenSurfaces;
}

bool FrameBuilder::Inherit(const Node& node, Inherited& inherited) const {
  if (!node.IsActive()) return false;
  inherited.order = node.sortingOrder.value_or(inherited.order);
  inherited.opacity *= node.opacity;
  if (node.material) inherited.material = &*node.material;
  if (node.clips) inherited.clip = Area(node, inherited);
  return !(inherited.opacity <= 0 || inherited.clip.IsEmpty());
}

Rect FrameBuilder::Area(const Node& node, const Inherited& inherited) const {
  return inherited.clip.Intersect(worldToPixels.Bounds(node.WorldRect()));
}

// `inherited` is a copy, so what one child changes does not reach its siblings.
void FrameBuilder::Collect(const Node& node, Inherited inherited) {
  if (!Inherit(node, inherited)) return;
  if (backdrop && IsWhollyBeneathBackdrop(node, inherited.order)) return;

  const std::size_t first = entries.size();
  const Opaque* opaque = nullptr;
  for (const auto& component : node.Components()) {
    if (!component->IsLive()) continue;
    // The static casts below rest on KindOf, which has found the kind by dynamic_cast.
    switch (KindOf(*component)) {
      case Kind::Graphic:
        entries.push_back({static_cast<Graphic*>(component.get()), inherited, entries.size()});
        break;
      case Kind::Mask:
        masks.push_back({static_cast<const FigureMask*>(component.get()), Area(node, inherited)});
        break;
      case Kind::Opaque: opaque = static_cast<const Opaque*>(component.get()); break;
      case Kind::Other: break;
    }
  }
  if (opaque && IsSolid(node, inherited)) {
    const Rect local = node.LocalRect();
    // The margin stops at half the size: an inset of 8 in a width of 10 becomes 5, so the
    // rectangle ends up empty and not inside out.
    const Vec2 margin{std::min(opaque->inset, local.Width() / 2),
                      std::min(opaque->inset, local.Height() / 2)};
    const Rect within{local.min + margin, local.max - margin};
    // `first` is the number of entries before this node's own. If it is 5, entries 0 to 4 are
    // hidden at the same order, while the node's own graphics and those of its children, from 5
    // on, are not.
    covers.push_back({first, inherited.order,
                      inherited.clip.Intersect(worldToPixels.Bounds(node.ToWorld().Bounds(within))), &node});
  }
  for (const auto& child : node.Children()) Collect(*child, inherited);
}

FrameBuilder::Kind FrameBuilder::KindOf(const Component& component) {
  // Asked of every live component in every frame, so the answer is kept for its type. A type may be known
  // under more than one record, which does no harm.
  const std::type_info* type = &typeid(component);
  for (const auto& [known, kind] : kinds) {
    if (known == type) return kind;
  }
  const Kind kind = dynamic_cast<const Graphic*>(&component)      ? Kind::Graphic
                    : dynamic_cast<const FigureMask*>(&component) ? Kind::Mask
                    : dynamic_cast<const Opaque*>(&component)     ? Kind::Opaque
                                                                  : Kind::Other;
  kinds.emplace_back(type, kind);
  return kind;
}

bool FrameBuilder::IsSolid(const Node& node, const Inherited& inherited) const {
  bool isOpaque = false;
  bool hasGraphics = false;
  for (const auto& component : node.Components()) {
    if (!component->IsLive()) continue;
    if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
      const bool isPlain =
          graphic->Tint().a >= 1 && !graphic->material && graphic->maskInteraction == MaskInteraction::None;
      if (!isPlain) return false;
      hasGraphics = true;
    } else if (dynamic_cast<const Opaque*>(component.get())) {
      isOpaque = true;
    }
  }
  const Transform& toWorld = node.ToWorld();
  // A cover is an upright rectangle. A turned node does not fill the box round it, so it must not
  // count as solid.
  return isOpaque && hasGraphics && toWorld.xAxis.y == 0 && toWorld.yAxis.x == 0 && inherited.opacity >= 1 &&
         !inherited.material;
}

bool FrameBuilder::IsDrawnFrom(const Node& node, const Rect& frame) {
  if (!isReady) return true;
  probe.Begin(static_cast<int>(frame.Width()), static_cast<int>(frame.Height()));
  GraphicPainter painter(probe, worldToPixels);
  for (const auto& component : node.Components()) {
    if (component->IsLive() && KindOf(*component) == Kind::Graphic)
      painter.Paint(*static_cast<Graphic*>(component.get()), {.clips = {&frame, 1}});
  }
  probe.End();
  return std::ranges::all_of(probe.Batches(),
                             [&](const DrawList::Batch& batch) { return isReady(batch.surface); });
}

std::optional<FrameBuilder::Backdrop> FrameBuilder::FindBackdrop(const Rect& frame) {
  if (!lastBackdrop) return std::nullopt;
  Backdrop found;
  for (const Node* node = lastBackdrop.Get(); node; node = node->Parent()) found.path.push_back(node);
  // A path that ends elsewhere belongs to a node that is no longer in the current scene's tree.
  if (found.path.back() != &Scene::Current().Root()) return std::nullopt;
  // Inherit has to run from the root down, as in Collect, since each node builds on what those
  // above it hand down.
  std::ranges::reverse(found.path);
  Inherited inherited{.clip = frame};
  for (const Node* node : found.path) {
    if (!Inherit(*node, inherited)) return std::nullopt;
  }
  const Node& node = *found.path.back();
  if (!IsSolid(node, inherited) || Area(node, inherited) != frame || !IsDrawnFrom(node, frame))
    return std::nullopt;
  found.order = inherited.order;
  return found;
}

bool FrameBuilder::IsWhollyBeneathBackdrop(const Node& node, int order) {
  // Nodes on the path contain the backdrop, so they are walked in any case. Meeting the backdrop
  // itself marks the point after which equal orders lie above it.
  if (std::ranges::find(backdrop->path, &node) != backdrop->path.end()) {
    if (&node == backdrop->path.back()) backdrop->isReached = true;
    return false;
  }
  if (order > backdrop->order || (order == backdrop->order && backdrop->isReached)) return false;
  // Under a backdrop of order 10, a subtree of order 0 is skipped if the highest order set within
  // it is 5, but walked if it is 20.
  const Summary& summary = SummaryOf(node);
  // Nodes without an order of their own have the order of this one.
  const int highest = std::max(order, summary.highestOrder);
  return !summary.hasMask &&
         (highest < backdrop->order || (highest == backdrop->order && !backdrop->isReached));
}

// Inactive nodes and masks that are not live count as well, so at worst a subtree is walked
// without need.
const FrameBuilder::Summary& FrameBuilder::SummaryOf(const Node& node) {
  if (const auto known = summaries.find(&node); known != summaries.end()) return known->second;
  Summary summary;
  for (const auto& component : node.Components()) {
    if (dynamic_cast<const FigureMask*>(component.get())) summary.hasMask = true;
  }
  for (const auto& child : node.Children()) {
    const Summary& below = SummaryOf(*child);
    summary.hasMask = summary.hasMask || below.hasMask;
    summary.highestOrder = std::max(
        {summary.highestOrder, below.highestOrder, child->sortingOrder.value_or(summary.highestOrder)});
  }
  // References into an unordered_map survive later insertions, so the result holds until the map
  // is cleared.
  return summaries[&node] = summary;
}

// The span points into the entry or into `visible`, which a later call overwrites, so it must be
// used before the next entry's turn.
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

// Each mask cuts only what is still outside, so overlapping masks do not yield an area twice. For
// a clip from 0 to 100 and masks from 20 to 60 and 40 to 80, the inside is 20 to 60 and 60 to 80,
// and the outside 0 to 20 and 80 to 100.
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
  // When no mask reaches the entry's order, `outside` is still the whole clip, so the graphic is
  // shown uncut whichever interaction it has.
  return isReached && entry.graphic->maskInteraction == MaskInteraction::VisibleInsideMask ? inside : outside;
}

}  // namespace velmora
