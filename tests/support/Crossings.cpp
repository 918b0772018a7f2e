#include "support/Crossings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/base/EnumName.h"
#include "engine/scene/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/KeptClear.h"
#include "events/gacha/UIGatchaGroupTooltip.h"
#include "girls/figure/UIGirl.h"
#include "match3/screen/FlyOuts.h"
#include "ui/popups/UIBasePopup.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/UITooltip.h"

namespace velmora {
namespace {

/// Below this a thing is still fading in, or nearly gone.
constexpr float MIN_OPACITY = 0.1f;
/// The share of an icon's box on each side that its picture leaves clear, as the berry's does.
constexpr float ICON_RIM = 0.13f;
/// The crossings of a test whose frame is kept, beside the one that it ends on.
constexpr size_t MAX_PICTURES = 40;
/// Screen units by which two boxes may touch, as rounding or an outline's edge does.
constexpr float TOUCH = 2;

float OpacityOf(const Node& node) {
  float opacity = 1;
  for (const Node* above = &node; above; above = above->Parent()) opacity *= above->opacity;
  return opacity;
}

bool Cross(const Rect& one, const Rect& other) {
  const Rect common = one.Intersect(other);
  return common.Width() > TOUCH && common.Height() > TOUCH;
}

Rect WorldOnScreen(const Rect& world) {
  return {Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
}

/// What is drawn of a node and below it that is seen: the letters of its texts and the boxes of its other
/// graphics, less `rim` of their size on each side. Empty when nothing is.
Rect Extent(const Node& root, float rim = 0, const std::function<bool(const Node&)>& skip = {}) {
  std::optional<Rect> extent;
  for (const Ref<Graphic>& component : root.GetAllBelow<Graphic>()) {
    const Graphic* graphic = component.Get();
    if (!graphic || !graphic->IsLive() || graphic->color.a <= 0) continue;
    const Node& node = graphic->GetNode();
    if (node.IsDoomed() || (skip && skip(node)) || OpacityOf(node) < MIN_OPACITY) continue;
    const auto* text = dynamic_cast<const Text*>(graphic);
    if (text && text->GetText().empty()) continue;
    Rect box = text ? Driver::InkOnScreen(*text) : Driver::OnScreen(node);
    if (!text && rim > 0) box = {box.min + box.Size() * rim, box.max - box.Size() * rim};
    if (box.IsEmpty()) continue;
    extent = extent ? extent->Union(box) : box;
  }
  return extent.value_or(Rect{});
}

/// A popup's panel and whatever else it draws, without the shade that dims the screen behind it.
Rect PopupExtent(const UIBasePopup& popup) {
  const Vec2 screen = Screen::Size();
  return Extent(popup.GetNode(), 0, [&](const Node& node) {
    const Rect box = Driver::OnScreen(node);
    return node.name == "ShadowButton" || (box.Width() >= screen.x && box.Height() >= screen.y);
  });
}

/// An info bubble's picture and words, without the catcher of taps that covers the screen round it.
Rect BubbleExtent(const Node& bubble) {
  const Vec2 screen = Screen::Size();
  return Extent(bubble, 0, [&](const Node& node) {
    const Rect box = Driver::OnScreen(node);
    return box.Width() >= screen.x && box.Height() >= screen.y;
  });
}

/// What a component is to the watch.
enum Kind : unsigned { NOTHING = 0, MOVER = 1, POPUP = 2, FIGURE = 4, TEXT = 8, BUBBLE = 16 };

unsigned Classify(const Component& component) {
  unsigned kind = NOTHING;
  if (dynamic_cast<const RewardFlyOut*>(&component) || dynamic_cast<const UIFloatingTooltip*>(&component) ||
      dynamic_cast<const UICashIncomeTooltip*>(&component))
    kind |= MOVER;
  if (dynamic_cast<const UIBasePopup*>(&component)) kind |= POPUP;
  if (dynamic_cast<const UIGirl*>(&component)) kind |= FIGURE;
  if (dynamic_cast<const Text*>(&component)) kind |= TEXT;
  if (dynamic_cast<const UITooltip*>(&component) || dynamic_cast<const UIGatchaGroupTooltip*>(&component))
    kind |= BUBBLE;
  return kind;
}

/// The same, worked out once for each kind of component: a scene holds thousands of components, which are of
/// a few hundred kinds, and the watch looks at all of them after every frame. The kinds lie in a table of
/// their own, found by where the record of each type lies.
unsigned KindOf(const Component& component) {
  struct Slot {
    const std::type_info* type = nullptr;
    unsigned kind = NOTHING;
  };
  static std::array<Slot, 4096> slots;
  const std::type_info* type = &typeid(component);
  for (std::size_t index = (reinterpret_cast<std::uintptr_t>(type) / alignof(std::type_info)) % slots.size();;
       index = (index + 1) % slots.size()) {
    Slot& slot = slots[index];
    if (slot.type == type) return slot.kind;
    if (!slot.type) return (slot = {type, Classify(component)}).kind;
  }
}

std::string NameOf(const Node& mover) {
  std::string name;
  for (const Ref<Text>& text : mover.GetAllBelow<Text>()) {
    if (text->GetText().empty()) continue;
    name += (name.empty() ? "" : " ") + text->GetText();
  }
  return name.empty() ? mover.Path() : '"' + name + '"';
}

}  // namespace

CrossingWatch::CrossingWatch(Driver& driver) : driver(driver) {
  driver.OnStep.Add(this, &CrossingWatch::Look);
}

CrossingWatch::~CrossingWatch() { driver.OnStep.Remove(this); }

CrossingWatch::Seen& CrossingWatch::Note(std::vector<Seen>& list, Node& node) {
  for (Seen& seen : list) {
    if (seen.node && &*seen.node == &node) return seen;
  }
  return list.emplace_back(Seen{&node, frame});
}

void CrossingWatch::Gather() {
  const Node& root = Scene::Current().Root();
  for (std::vector<Component*>* list : {&cast.movers, &cast.popups, &cast.figures, &cast.bubbles})
    list->clear();
  cast.texts.clear();
  // As the scene's own search goes: what lies below an inactive node is left out.
  const auto visit = [&](const auto& self, const Node& node) -> void {
    bool hasText = false;
    for (const auto& held : node.Components()) {
      Component* component = held.get();
      const unsigned kind = KindOf(*component);
      if (kind == NOTHING) continue;
      if (kind & MOVER) cast.movers.push_back(component);
      if (kind & POPUP) cast.popups.push_back(component);
      if (kind & FIGURE) cast.figures.push_back(component);
      if (kind & BUBBLE) cast.bubbles.push_back(component);
      if ((kind & TEXT) && &node != &root && !std::exchange(hasText, true))
        cast.texts.push_back(static_cast<const Text*>(component));
    }
    for (const auto& child : node.Children()) {
      if (child->IsActive()) self(self, *child);
    }
  };
  visit(visit, root);
}

void CrossingWatch::Look() {
  ++frame;
  std::erase_if(movers, [](const Seen& seen) { return !seen.node; });
  std::erase_if(popups, [](const Seen& seen) { return !seen.node; });
  std::erase_if(bubbles, [](const Seen& seen) { return !seen.node; });
  Gather();

  const auto isLive = [](const Component* held) { return held->IsLive() && !held->GetNode().IsDoomed(); };
  struct Mover {
    Node* node;
    Rect extent;
    const RewardFlyOut* flyOut;
    /// A message that found no clear spot, which may lie over words but never over a title or a control.
    bool isOverWords;
    /// A message in a clear spot, which keeps clear of the controls. One over words covers them only where
    /// every spot without a face or a title holds one, as on a grid of photos.
    bool keepsOffControls;
  };
  std::vector<Mover> live;
  std::vector<const UIBasePopup*> shownPopups;
  for (const Component* held : cast.popups) {
    if (isLive(held)) shownPopups.push_back(dynamic_cast<const UIBasePopup*>(held));
  }
  for (const UIBasePopup* popup : shownPopups) Note(popups, popup->GetNode());
  std::vector<Node*> shownBubbles;
  for (Component* held : cast.bubbles) {
    if (isLive(held)) shownBubbles.push_back(&held->GetNode());
  }
  for (Node* bubble : shownBubbles) Note(bubbles, *bubble);
  for (Component* held : cast.movers) {
    if (!isLive(held)) continue;
    Node& node = held->GetNode();
    if (OpacityOf(node) < MIN_OPACITY) continue;
    if (const Rect extent = Extent(node, ICON_RIM); !extent.IsEmpty()) {
      const auto* message = dynamic_cast<const UIFloatingTooltip*>(held);
      live.push_back({&node, extent, dynamic_cast<const RewardFlyOut*>(held),
                      message && message->IsOverWords(), message && !message->IsOverWords()});
    }
  }
  if (live.empty()) return;
  // What crosses none of them together crosses none of them.
  Rect around = live.front().extent;
  for (const Mover& mover : live) around = around.Union(mover.extent);

  // What a popup's panel lies over is hidden, unless it belongs to a popup opened later.
  struct Panel {
    const Seen* seen;
    Rect box;
    int order;
  };
  std::vector<Panel> panels;
  for (const UIBasePopup* popup : shownPopups) {
    panels.push_back(
        {&Note(popups, popup->GetNode()), PopupExtent(*popup), popup->GetNode().EffectiveSortingOrder()});
  }
  const auto ownerOf = [&](const Node& node) -> const Panel* {
    const Panel* owner = nullptr;
    for (const Panel& panel : panels) {
      if (node.IsWithin(*panel.seen->node)) owner = &panel;
    }
    return owner;
  };
  const auto isHidden = [&](const Node& node, const Rect& box) {
    const Panel* owner = ownerOf(node);
    return std::ranges::any_of(panels, [&](const Panel& panel) {
      const bool isLater = !owner || panel.seen->firstFrame > owner->seen->firstFrame;
      return &panel != owner && isLater && panel.box.Contains(box.min) && panel.box.Contains(box.max);
    });
  };
  const auto isMover = [&](const Node& node) {
    return std::ranges::any_of(live, [&](const Mover& mover) { return node.IsWithin(*mover.node); });
  };

  /// Words, a face or what a picture keeps clear, and the popup that they belong to.
  struct Sight {
    std::string what;
    Rect box;
    /// With the node's own box too, for the counter that a number flies to.
    Rect reach;
    const Panel* owner;
    /// Words that a message with no clear spot may lie over.
    bool isPlain = false;
  };
  std::vector<Sight> words;
  // What a screen's backdrop hides, as the map beneath it, is not seen.
  const Covers covers;
  for (const Text* held : cast.texts) {
    if (!Driver::IsTextInView(*held)) continue;
    const Text& text = *held;
    const Node& node = text.GetNode();
    // Only what the window of a list leaves seen.
    const Rect world = KeptClear::SeenPart(node, node.ToWorld().Bounds(text.InkBounds()));
    const Rect ink = WorldOnScreen(world);
    if (ink.IsEmpty() || !Cross(around, ink) || OpacityOf(node) < MIN_OPACITY || isMover(node) ||
        isHidden(node, ink) || covers.Hide(node, world))
      continue;
    words.push_back({'"' + text.GetText() + '"', ink, Driver::OnScreen(node).Union(ink), ownerOf(node),
                     !KeptClear::IsTitle(text)});
  }
  for (Component* held : cast.figures) {
    if (!isLive(held)) continue;
    auto& figure = dynamic_cast<UIGirl&>(*held);
    const std::optional<Rect> face = figure.FaceBounds();
    if (!face || OpacityOf(figure.GetNode()) < MIN_OPACITY) continue;
    const Rect box = WorldOnScreen(*face);
    if (Cross(around, box) && !isHidden(figure.GetNode(), box) && !covers.Hide(figure.GetNode(), *face)) {
      words.push_back({"the face of " + figure.GetNode().Path(), box, box, ownerOf(figure.GetNode())});
    }
  }
  for (const auto& [picture, part] : KeptClear::AllInView()) {
    const Rect box = WorldOnScreen(part);
    if (Cross(around, box) && !isMover(*picture) && !isHidden(*picture, box)) {
      words.push_back({"the picture " + picture->Path(), box, box, ownerOf(*picture)});
    }
  }

  // The controls, which a message in a clear spot never lies over; their titles are among the words.
  std::vector<Sight> controls;
  if (std::ranges::any_of(live, &Mover::keepsOffControls)) {
    for (const auto& [button, part] : KeptClear::Controls()) {
      const Rect box = WorldOnScreen(part);
      if (Cross(around, box) && !isHidden(*button, box))
        controls.push_back({"the button " + button->Path(), box, box, ownerOf(*button)});
    }
  }

  for (const Mover& mover : live) {
    Seen& seen = Note(movers, *mover.node);
    const auto report = [&](const std::string& what) {
      if (!seen.reported.insert(what).second) return;
      const std::string crossing = NameOf(*mover.node) + " crosses " + what;
      crossings.push_back(crossing);
      ADD_FAILURE() << crossing;
      if (keepsPictures && crossings.size() <= MAX_PICTURES) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        driver.Screenshot(
            Format("failed/{0}.{1}.crossing{2}", test.test_suite_name(), test.name(), crossings.size()));
      }
    };
    // A number that is on its way to its counter has to reach it.
    const Vec2 target = mover.flyOut ? Screen::WorldToScreen(mover.flyOut->Target()) : Vec2{};
    const int order = mover.node->EffectiveSortingOrder();
    const Rect& extent = mover.extent;
    const auto check = [&](const Sight& sight) {
      const auto& [what, box, reach, owner, isPlain] = sight;
      const bool isTarget = mover.flyOut && mover.flyOut->IsFlying() && reach.Contains(target);
      // A popup above it hides it behind its panel, whose words lie over the panel.
      const bool isBehind =
          owner && owner->order > order && owner->box.Contains(extent.min) && owner->box.Contains(extent.max);
      if (!isTarget && !isBehind && !(mover.isOverWords && isPlain) && Cross(extent, box)) report(what);
    };
    std::ranges::for_each(words, check);
    if (mover.keepsOffControls) std::ranges::for_each(controls, check);
    for (const Panel& panel : panels) {
      if (panel.seen->firstFrame > seen.firstFrame && Cross(extent, panel.box)) {
        report(EnumName(panel.seen->node->Get<UIBasePopup>()->PopupType) + ", which opened after it");
      }
    }
    // An info bubble lies over the toasts, in their layer.
    for (Node* bubble : shownBubbles) {
      if (Note(bubbles, *bubble).firstFrame > seen.firstFrame && Cross(extent, BubbleExtent(*bubble))) {
        report("the info bubble " + NameOf(*bubble) + ", which opened after it");
      }
    }
  }
}

}  // namespace velmora
