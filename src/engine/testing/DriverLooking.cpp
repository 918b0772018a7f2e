#include "engine/scene/Screen.h"
#include "engine/testing/Driver.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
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

Rect OnScreen(const Node& node) {
  const Rect world = node.WorldRect();
  return {Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
}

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

std::vector<const Text*> TextsInView() {
  std::vector<const Text*> texts;
  VisitShownBelow(Scene::Current().Root(), [&](const Node& node) {
    const Text* text = node.Get<Text>();
    if (text && text->IsLive() && text->color.a > 0 && !text->GetText().empty() && IsInView(node)) {
      texts.push_back(text);
    }
  });
  return texts;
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

}  // namespace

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
  });
  return problems;
}

}  // namespace velmora
