#include "engine/draw/Graphic.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Driver.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeptClear.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace velmora {
namespace {

/// Calls `visit` for the nodes below this one that are shown, on the screen or not.
void VisitShownBelow(const Node& parent, const std::function<void(Node&)>& visit) {
  for (const auto& child : parent.Children()) {
    const Vec2 scale = child->Scale();
    if (!child->IsActive() || child->IsDoomed() || child->opacity <= 0 || scale.x * scale.y == 0) continue;
    visit(*child);
    VisitShownBelow(*child, visit);
  }
}

/// One step of a path.
std::vector<Node*> MatchBelow(const std::vector<Node*>& parents, std::string_view name) {
  std::optional<int> index;
  if (const std::size_t bracket = name.rfind('['); bracket != name.npos && name.ends_with(']')) {
    index = ParseInt(name.substr(bracket + 1, name.size() - bracket - 2));
    if (index) name = name.substr(0, bracket);
  }
  std::vector<Node*> matches;
  for (const Node* parent : parents) {
    VisitShownBelow(*parent, [&](Node& node) {
      if (node.name == name && std::ranges::find(matches, &node) == matches.end()) matches.push_back(&node);
    });
  }
  if (!index) return matches;
  if (*index < 0 || *index >= std::ssize(matches)) return {};
  return {matches[*index]};
}

Rect OnScreen(const Node& node) { return Driver::OnScreen(node); }
Rect InkOnScreen(const Text& text) { return Driver::InkOnScreen(text); }

bool IsInView(const Node& node) {
  // The margin gives a node without a size some area.
  constexpr Vec2 MARGIN{1, 1};
  const Rect own = OnScreen(node);
  Rect seen = Rect{own.min - MARGIN, own.max + MARGIN}.Intersect({{}, Screen::Size()});
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (above->clips) seen = seen.Intersect(OnScreen(*above));
  }
  return !seen.IsEmpty();
}

bool SticksOut(const Node& node) {
  constexpr float TOLERANCE = 2;
  const Rect own = OnScreen(node);
  const Vec2 screen = Screen::Size();
  // A backdrop may well be larger than the screen.
  const auto sticksOut = [&](Axis axis) {
    return (Along(own.min, axis) < -TOLERANCE) != (Along(own.max, axis) > Along(screen, axis) + TOLERANCE) &&
           Along(own.Size(), axis) < Along(screen, axis);
  };
  return std::ranges::any_of(BOTH_AXES, sticksOut);
}

/// Whether something lies beneath a clipping node, which cuts it at the clip's edge on purpose.
bool IsClipped(const Node& node) {
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (above->clips) return true;
  }
  return false;
}

/// Whether the inner rectangle leaves the outer one by more than rounding.
bool Leaves(const Rect& inner, const Rect& outer) {
  constexpr float TOLERANCE = 3;
  return inner.min.x < outer.min.x - TOLERANCE || inner.min.y < outer.min.y - TOLERANCE ||
         inner.max.x > outer.max.x + TOLERANCE || inner.max.y > outer.max.y + TOLERANCE;
}

/// Whether a layout's node is a card whose edges count: it has an area, and it draws a backing, grows with
/// its parent or is laid out in turn. One that stands free and draws nothing, as the row that a zone's pins
/// stand on, is a hook to hang things from.
bool HasRoom(const Node& holder) {
  const Node* above = holder.Parent();
  // A scroll view's content is as large as the scroll view makes it.
  if (holder.Size().x <= 0 || holder.Size().y <= 0 || (above && above->Get<ScrollView>())) return false;
  return holder.Get<Graphic>() || Spans(holder, Axis::Horizontal) || Spans(holder, Axis::Vertical) ||
         (above && above->Get<Layout>() && Layout::TakesPart(holder));
}

/// Whether a layout has placed the node past the room that it has: its holder less the padding, which is
/// often the margin of the paper that its sprite draws. The node's own scale and turn are left out, since
/// they are motions (a pop, a pulse) rather than its place.
bool IsPlacedOutside(const Node& node, const Node& holder, const Layout& layout) {
  if (!HasRoom(holder)) return false;
  const Rect room = holder.LocalRect();
  const Edges& padding = layout.padding;
  const Rect inner{room.min + Vec2{padding.left, padding.bottom},
                   room.max - Vec2{padding.right, padding.top}};
  const Rect own = node.LocalRect();
  return Leaves({own.min + node.LocalPosition(), own.max + node.LocalPosition()}, inner);
}

/// Whether a scroll view's content, or what its layouts place, reaches past the view across the way that it
/// scrolls, where nothing brings it into sight.
bool RunsAcrossScroll(const Node& node, bool isPlaced) {
  const Node* parent = node.Parent();
  const ScrollView* scroll = parent ? parent->GetAbove<ScrollView>() : nullptr;
  if (!scroll || scroll->direction == ScrollView::Direction::Both) return false;
  if (!isPlaced && parent != &scroll->GetNode()) return false;
  const Axis across =
      scroll->direction == ScrollView::Direction::Vertical ? Axis::Horizontal : Axis::Vertical;
  const Rect own = OnScreen(node);
  const Rect view = OnScreen(scroll->GetNode());
  const float low = Along(own.min, across) - Along(view.min, across);
  const float high = Along(view.max, across) - Along(own.max, across);
  // Something wholly outside is moved there on purpose.
  const bool isOutside = Along(own.max, across) < Along(view.min, across) || low > Along(view.Size(), across);
  constexpr float TOLERANCE = 3;
  return !isOutside && (low < -TOLERANCE || high < -TOLERANCE);
}

/// What a layout places must lie within the layout's room, within a scroll view across the way that it
/// scrolls and, unless a clip cuts it, within the window; so must the letters of any text. What else is
/// anchored or floats stays free to hang over an edge, as a ribbon, a close button or a figure does by
/// design.
std::optional<std::string> Escape(const Node& node) {
  const Node* holder = node.Parent();
  const Layout* layout = holder ? holder->Get<Layout>() : nullptr;
  const bool isPlaced = layout && Layout::TakesPart(node);
  if (isPlaced && IsPlacedOutside(node, *holder, *layout)) return "runs past the edge of " + holder->Path();
  if (RunsAcrossScroll(node, isPlaced)) return "runs past the side of its scroll view";
  if (IsClipped(node)) return std::nullopt;
  // Something wholly outside is parked there, as a drawer that slides in is.
  const Rect window{{}, Screen::Size()};
  const auto isCut = [&](const Rect& own) { return Leaves(own, window) && !own.Intersect(window).IsEmpty(); };
  if (isPlaced && isCut(OnScreen(node))) return "is cut by the edge of the window";
  const Text* text = node.Get<Text>();
  if (text && text->color.a > 0 && !text->GetText().empty() && isCut(InkOnScreen(*text)))
    return "has letters cut by the edge of the window";
  return std::nullopt;
}

/// Below this a picture is still fading in, or nearly gone.
constexpr float FAINT = 0.1f;
/// Screen units by which two boxes may meet, as rounding, an outline's edge or the touching lines of a
/// paragraph do.
constexpr float TOUCH = 3;

float OpacityOf(const Node& node) {
  float opacity = 1;
  for (const Node* above = &node; above; above = above->Parent()) opacity *= above->opacity;
  return opacity;
}

bool Cross(const Rect& one, const Rect& other) {
  const Rect common = one.Intersect(other);
  return common.Width() > TOUCH && common.Height() > TOUCH;
}

/// What of a box on the screen the clipping nodes above a node leave seen.
Rect Unclipped(const Node& node, Rect box) {
  for (const Node* above = node.Parent(); above && !box.IsEmpty(); above = above->Parent()) {
    if (above->clips) box = box.Intersect(OnScreen(*above));
  }
  return box.IsEmpty() ? Rect{} : box;
}

/// Where a node's picture lies on the screen, as it is drawn, without what is clipped; with `whole`, as if a
/// bar that fills in part were full. Empty for a node without one, or with one that is transparent, still
/// fading in or cut by a mask.
Rect PictureOnScreen(const Node& node, bool whole = false) {
  const Image* image = node.Get<Image>();
  if (!image || !image->IsLive() || image->Tint().a < FAINT || OpacityOf(node) < FAINT) return {};
  if (image->maskInteraction != MaskInteraction::None) return {};
  const Rect drawn = whole ? node.LocalRect() : image->DrawnRect();
  if (drawn.IsEmpty()) return {};
  const Rect world = node.ToWorld().Bounds(drawn);
  return Unclipped(node, {Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)});
}

/// Where the letters of a text lie on the screen, less what is clipped.
Rect LettersOnScreen(const Text& text) { return Unclipped(text.GetNode(), InkOnScreen(text)); }

/// Everything that is drawn of the scene that is seen, in the order in which the frame draws it within a
/// layer: a node's own pictures, then its children's.
struct DrawOrder {
  DrawOrder() {
    VisitShownBelow(Scene::Current().Root(),
                    [&](const Node& node) { sequences.emplace(&node, sequences.size()); });
  }

  /// Whether the one comes after the other on the same layer.
  bool IsAfter(const Node& later, const Node& earlier) const {
    const auto one = sequences.find(&later);
    const auto other = sequences.find(&earlier);
    return one != sequences.end() && other != sequences.end() && one->second > other->second &&
           later.EffectiveSortingOrder() == earlier.EffectiveSortingOrder();
  }

  std::unordered_map<const Node*, std::size_t> sequences;
};

/// Whether a picture is a backing that words are written on beside it: a sliced one (a panel, a button's
/// face, a pill) or a plain rectangle, rather than an icon that a count stands by.
bool IsBacking(const Node& node) {
  const Image* image = node.Get<Image>();
  return image && (!image->GetSprite() || image->GetSprite()->border != Edges{});
}

/// The picture that a text is written on, on the screen: see `Driver::LettersOffPlates`.
std::optional<std::pair<const Node*, Rect>> PlateOf(const Node& written, Vec2 middle) {
  const auto holds = [&](const Node& node) -> std::optional<std::pair<const Node*, Rect>> {
    const Rect picture = PictureOnScreen(node, true);
    if (!picture.IsEmpty() && picture.Contains(middle)) return std::pair{&node, picture};
    return std::nullopt;
  };
  for (const Node* node = &written; node->Parent(); node = node->Parent()) {
    if (node != &written) {
      if (const auto plate = holds(*node)) return plate;
    }
    const auto& siblings = node->Parent()->Children();
    const auto own = std::ranges::find_if(siblings, [&](const auto& sibling) { return &*sibling == node; });
    for (auto before = std::make_reverse_iterator(own); before != siblings.rend(); ++before) {
      const Node& sibling = **before;
      if (!sibling.IsActive() || sibling.IsDoomed() || sibling.opacity <= 0 || !IsBacking(sibling)) continue;
      if (const auto plate = holds(sibling)) return plate;
    }
  }
  return std::nullopt;
}

}  // namespace

bool Driver::IsTextInView(const Text& text) {
  const Node& node = text.GetNode();
  if (!node.Parent() || node.Get<Text>() != &text) return false;
  for (const Node* shown = &node; shown->Parent(); shown = shown->Parent()) {
    const Vec2 scale = shown->Scale();
    if (!shown->IsActive() || shown->IsDoomed() || shown->opacity <= 0 || scale.x * scale.y == 0)
      return false;
  }
  return text.IsLive() && text.color.a > 0 && !text.GetText().empty() && IsInView(node);
}

std::vector<const Text*> Driver::TextsInView() {
  std::vector<const Text*> texts;
  VisitShownBelow(Scene::Current().Root(), [&](const Node& node) {
    const Text* text = node.Get<Text>();
    if (text && text->IsLive() && text->color.a > 0 && !text->GetText().empty() && IsInView(node)) {
      texts.push_back(text);
    }
  });
  return texts;
}

Rect Driver::InkOnScreen(const Text& text) {
  const Rect world = text.GetNode().ToWorld().Bounds(text.InkBounds());
  return {Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
}

Rect Driver::OnScreen(const Node& node) {
  const Rect world = node.WorldRect();
  return {Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
}

std::vector<Node*> Driver::FindAll(std::string_view path) const {
  std::vector<Node*> matches{&Scene::Current().Root()};
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    matches = MatchBelow(matches, path.substr(start, end - start));
    start = end + 1;
  }
  return matches;
}

Node* Driver::Find(std::string_view path) const {
  const std::vector<Node*> matches = FindAll(path);
  return matches.empty() ? nullptr : matches.front();
}

Vec2 Driver::CenterOf(const Node& node) { return OnScreen(node).Center(); }

std::vector<std::string> Driver::Texts() const {
  std::vector<std::string> texts;
  for (const Text* text : TextsInView()) texts.push_back(text->GetText());
  return texts;
}

bool Driver::ShowsText(std::string_view part) const {
  return std::ranges::any_of(Texts(), [&](const std::string& text) { return text.find(part) != text.npos; });
}

std::string Driver::TextOf(std::string_view path) const {
  const Node* node = Find(path);
  if (!node) Fail(Format("No node \"{0}\" is shown", path));
  const Text* text = node->GetBelow<Text>();
  if (!text) Fail(node->Path() + " has no text");
  return text->GetText();
}

void Driver::TapText(std::string_view wanted, float patience) {
  const auto find = [&] {
    std::vector<Node*> matches;
    VisitShownBelow(Scene::Current().Root(), [&](Node& node) {
      const Text* text = node.Get<Text>();
      if (text && text->GetText() == wanted) matches.push_back(&node);
    });
    return matches;
  };
  TapFirstOf(find, wanted, patience);
}

std::vector<std::string> Driver::OverlappingTexts() const {
  // Letters that only touch, as the lines of one paragraph may, are not over each other.
  constexpr float TOLERANCE = 3;
  struct Seen {
    const Text* text;
    Rect ink;
    int order;
  };
  std::vector<Seen> seen;
  for (const Text* text : TextsInView()) {
    const Node& node = text->GetNode();
    Rect ink = InkOnScreen(*text);
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
      if (above->clips) ink = ink.Intersect(OnScreen(*above));
    }
    if (!ink.IsEmpty()) seen.push_back({text, ink, node.EffectiveSortingOrder()});
  }
  std::vector<std::string> overlaps;
  for (auto one = seen.begin(); one != seen.end(); ++one) {
    for (auto other = std::next(one); other != seen.end(); ++other) {
      if (one->order != other->order) continue;
      const Rect both = one->ink.Intersect(other->ink);
      if (both.Width() > TOLERANCE && both.Height() > TOLERANCE) {
        overlaps.push_back(Format("\"{0}\" ({1}) lies over \"{2}\" ({3})", one->text->GetText(),
                                  one->text->GetNode().Path(), other->text->GetText(),
                                  other->text->GetNode().Path()));
      }
    }
  }
  return overlaps;
}

std::vector<std::string> Driver::Problems() const {
  std::vector<std::string> problems;
  for (const Text* text : TextsInView()) {
    const auto report = [&](std::string_view problem) {
      problems.push_back(Format("{0}: \"{1}\" {2}", text->GetNode().Path(), text->GetText(), problem));
    };
    if (text->Overflows()) report("overflows its box");
    if (text->HasMissingGlyph()) report("lacks a glyph");
  }
  VisitShownBelow(Scene::Current().Root(), [&](const Node& node) {
    const Button* button = node.Get<Button>();
    if (button && button->Responds() && !node.GetAbove<ScrollView>() && SticksOut(node)) {
      problems.push_back(node.Path() + ": the button sticks out of the screen");
    }
    if (const auto escape = Escape(node)) problems.push_back(node.Path() + ": " + *escape);
  });
  return problems;
}

std::vector<std::string> Driver::LettersOffPlates() const {
  std::vector<std::string> problems;
  for (const Text* text : TextsInView()) {
    const Rect letters = LettersOnScreen(*text);
    if (letters.IsEmpty()) continue;
    const auto plate = PlateOf(text->GetNode(), letters.Center());
    if (!plate) continue;
    const Rect& on = plate->second;
    if (letters.min.x < on.min.x - TOUCH || letters.min.y < on.min.y - TOUCH ||
        letters.max.x > on.max.x + TOUCH || letters.max.y > on.max.y + TOUCH) {
      problems.push_back(Format("\"{0}\" ({1}) runs off its plate {2}", text->GetText(),
                                text->GetNode().Path(), plate->first->Path()));
    }
  }
  return problems;
}

std::vector<std::string> Driver::DrawnOverWordsAndFaces(
    const std::vector<std::pair<const Node*, Rect>>& faces) const {
  const DrawOrder order;
  const Covers covers;
  struct Seen {
    const Node* node;
    Rect box;
    std::string name;
  };
  std::vector<Seen> words;
  for (const Text* text : TextsInView()) {
    const Node& node = text->GetNode();
    const Rect letters = LettersOnScreen(*text);
    const Rect world = node.ToWorld().Bounds(text->InkBounds());
    if (!letters.IsEmpty() && !covers.Hide(node, world))
      words.push_back({&node, letters, Format("\"{0}\" ({1})", text->GetText(), node.Path())});
  }
  std::vector<Seen> pictures;
  VisitShownBelow(Scene::Current().Root(), [&](const Node& node) {
    if (const Rect box = PictureOnScreen(node); !box.IsEmpty()) pictures.push_back({&node, box, node.Path()});
  });
  std::vector<Seen> kept;
  std::vector<std::pair<const Node*, Rect>> parts = KeptClear::AllInView();
  parts.insert(parts.end(), faces.begin(), faces.end());
  for (const auto& [node, world] : parts) {
    if (covers.Hide(*node, world)) continue;
    const Rect box = Unclipped(*node, {Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)});
    if (!box.IsEmpty()) kept.push_back({node, box, "the marked part of " + node->Path()});
  }

  const std::vector<Ref<ScrollView>> lists = Scene::Current().Root().GetAllBelow<ScrollView>();
  // The shade at the end of a list that says more lies beyond is drawn over what peeps in there.
  const auto isCueOver = [&](const Node& cue, const Node& content) {
    return std::ranges::any_of(lists, [&](const Ref<ScrollView>& list) {
      return list->IsLive() && list->IsOnCue(cue) && content.IsWithin(list->Content());
    });
  };
  std::vector<std::string> problems;
  const auto check = [&](const std::vector<Seen>& under, const std::vector<Seen>& over) {
    for (const Seen& below : under) {
      for (const Seen& above : over) {
        if (isCueOver(*above.node, *below.node)) continue;
        // What lies on a text's node, as a line that strikes out an old price, is part of it, and what lies
        // on a marked picture, as the coin on a bubble, part of what it marks.
        if (above.node->IsWithin(*below.node) || !order.IsAfter(*above.node, *below.node)) continue;
        // A frame round them, or a glaze over the whole card.
        if (above.box.Contains(below.box.min) && above.box.Contains(below.box.max)) continue;
        if (Cross(above.box, below.box)) problems.push_back(above.name + " is drawn over " + below.name);
      }
    }
  };
  check(words, pictures);
  check(kept, words);
  check(kept, pictures);
  return problems;
}

}  // namespace velmora
