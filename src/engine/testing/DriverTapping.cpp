#include "engine/base/Time.h"
#include "engine/input/HitTest.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace velmora {
namespace {

/// Where a node is tried, as fractions of its rectangle.
constexpr Vec2 SPOTS[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
/// A node is at rest when it moves less than this in a frame. One that keeps moving is tapped all the same.
constexpr float REST_DISTANCE = 1;
constexpr int MAX_MOVING_FRAMES = 45;

struct Aim {
  Ref<Node> node;
  Vec2 point;
};

/// Whether a press on `hit` is one on `node`: on a part of it, or on the widget that it is a part of.
bool Reaches(const Node* hit, const Node& node) {
  if (!hit) return false;
  const PointerHandler* handler = node.GetAbove<PointerHandler>();
  return hit->IsWithin(node) || (handler && handler == hit->GetAbove<PointerHandler>());
}

std::optional<Aim> AimAt(Node& node, std::span<const Vec2> spots = SPOTS) {
  const HitTargets targets;
  for (const Vec2 spot : spots) {
    const Vec2 point = Screen::WorldToScreen(node.ToWorld().Point(node.LocalRect().At(spot)));
    if (Rect{{}, Screen::Size()}.Contains(point) && Reaches(targets.At(point), node)) return Aim{node, point};
  }
  return std::nullopt;
}

/// Scrolls only the views that a player could get at.
void ScrollTo(const Node& node) {
  for (Node* above = node.Parent(); above; above = above->Parent()) {
    ScrollView* view = above->Get<ScrollView>();
    if (view && view->IsLive() && node.IsWithin(view->Content()) && AimAt(*above)) view->CenterOn(node);
  }
}

/// A player brings a card that spends into view before tapping it, as its button asks.
bool IsCutOff(const Node& node) {
  const Button* button = node.GetAbove<Button>();
  return button && !button->IsSeenWhole();
}

std::optional<Aim> AimAtFirstOf(const std::vector<Node*>& nodes) {
  for (Node* node : nodes) {
    if (!AimAt(*node, std::span(SPOTS).first(1)) || IsCutOff(*node)) ScrollTo(*node);
    // What no list can bring into view whole ignores the tap, as it does a player's.
    if (IsCutOff(*node)) continue;
    if (const std::optional<Aim> aim = AimAt(*node)) return aim;
  }
  return std::nullopt;
}

/// A button that has just come holds off taps, and a player would wait for it.
bool IsHeldOff(const Aim& aim) {
  const Node* hit = HitTest(aim.point);
  const Button* button = hit ? hit->GetAbove<Button>() : nullptr;
  return button && button->IsHoldingOff();
}

std::string WhyOutOfReach(const std::vector<Node*>& nodes) {
  if (nodes.empty()) return "no such node is shown";
  std::string reasons;
  for (const Node* node : nodes) {
    const Vec2 center = Driver::CenterOf(*node);
    const Node* hit = HitTest(center);
    reasons += (reasons.empty() ? "" : "; ") + node->Path();
    if (!Rect{{}, Screen::Size()}.Contains(center)) {
      reasons += " is off the screen";
    } else if (IsCutOff(*node)) {
      reasons += " spends, and a clip or the edge of the screen cuts it";
    } else if (!hit || node->IsWithin(*hit)) {
      reasons += " does not catch the pointer";
    } else {
      reasons += " is covered by " + hit->Path();
    }
  }
  return reasons;
}

}  // namespace

void Driver::Tap(std::string_view path, float patience) {
  TapFirstOf([&] { return FindAll(path); }, path, patience);
}

void Driver::Tap(Node& node, float patience) {
  const auto find = [target = Ref<Node>(node)] {
    return target && target->IsActiveInScene() ? std::vector{target.Get()} : std::vector<Node*>{};
  };
  TapFirstOf(find, node.Path(), patience);
}

bool Driver::CanTap(std::string_view path) const {
  return std::ranges::any_of(FindAll(path), [](Node* node) { return AimAt(*node).has_value(); });
}

void Driver::TapFirstOf(const std::function<std::vector<Node*>()>& find, std::string_view what,
                        float patience) {
  const double deadline = Time().realNow + patience;
  std::optional<Aim> last;
  for (int movingFrames = 0;; Step()) {
    const std::optional<Aim> aim = AimAtFirstOf(find());
    if (aim && last) {
      const bool isAtRest = aim->node == last->node && (aim->point - last->point).Length() < REST_DISTANCE;
      if ((isAtRest || ++movingFrames > MAX_MOVING_FRAMES) && !IsHeldOff(*aim)) return TapAt(aim->point);
    }
    if (!aim && Time().realNow >= deadline)
      Fail(Format("Cannot tap \"{0}\": {1}", what, WhyOutOfReach(find())));
    last = aim;
  }
}

}  // namespace velmora
