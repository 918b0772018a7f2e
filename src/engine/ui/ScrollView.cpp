#include "engine/ui/ScrollView.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/templates/Fields.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"

namespace velmora {
namespace {

constexpr float UNITS_PER_NOTCH = 140;

/// Rates for each second: how fast a glide fades, within the ends and beyond them, how fast the content
/// returns from beyond them, and how fast the measured speed follows the finger.
constexpr float GLIDE_FRICTION = 3;
constexpr float OVERSHOOT_FRICTION = 30;
constexpr float RETURN_RATE = 14;
constexpr float SPEED_TRACKING_RATE = 25;

constexpr float RESTING_SPEED = 10;
constexpr float RESTING_DISTANCE = 0.5f;
/// How long the content takes to glide to a node that it reveals.
constexpr float REVEAL_SECONDS = 0.25f;
/// How far a node may reach past the view's edges, for rounding, and still count as shown whole.
constexpr float EDGE_TOLERANCE = 1;

/// Beyond an end the content follows the finger by this share at first, and ever less.
constexpr float PULL_SHARE = 0.55f;

float Remaining(float rate, float seconds) { return std::exp(-rate * seconds); }

float Resisted(float excess, float viewSize) {
  return excess * PULL_SHARE / (1 + std::abs(excess) * PULL_SHARE / std::max(viewSize, 1.f));
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
  fields.Optional("direction", direction);
  fields.Optional("elastic", isElastic);
  fields.Optional("scrollbar", scrollbar);
  fields.Optional("startCue", startCue);
  fields.Optional("endCue", endCue);
  if (GetNode().ChildCount() == 0) fields.Fail("a scroll view needs a child, its content");
  content = GetNode().Child(0);
  GetNode().clips = true;
}

void ScrollView::OnCreate() {
  MakeHittable(GetNode());
  if (!content) content = GetNode().Child(0);
  reportedPosition = content->AnchoredPosition();
  if (scrollbar) scrollbar->OnChanged.Add(this, &ScrollView::FollowScrollbar);
}

// After the layout, so that a tween's move is reported in its own frame.
void ScrollView::OnEnable() { Engine::Current().OnLayout.Add(this, &ScrollView::ReportMove); }

void ScrollView::OnDisable() {
  Engine::Current().OnLayout.Remove(this);
  isDragging = false;
  StopMovement();
  reveal.Kill();
}

bool ScrollView::Moves(Axis axis) const { return direction == Direction::Both || axis == MainAxis(); }

Vec2 ScrollView::Constrained(Vec2 target) const {
  return direction == Direction::Both
             ? target
             : With(content->AnchoredPosition(), MainAxis(), Along(target, MainAxis()));
}

Rect ScrollView::Limits() const {
  const Rect view = GetNode().LocalRect();
  const Vec2 anchor = content->LocalPosition() - content->AnchoredPosition();
  const Vec2 size = content->Size() * content->Scale();
  // Content that is smaller than the view counts as filling it, and so rests where its pivot puts it.
  const Vec2 extent{std::max(size.x, view.Width()), std::max(size.y, view.Height())};
  const Vec2 highest = view.min + extent * content->Pivot() - anchor;
  return {highest - (extent - view.Size()), highest};
}

Vec2 ScrollView::Clamped(Vec2 position) const {
  const Rect limits = Limits();
  return Constrained({std::clamp(position.x, limits.min.x, limits.max.x),
                      std::clamp(position.y, limits.min.y, limits.max.y)});
}

Vec2 ScrollView::NormalizedPosition() const {
  const Rect limits = Limits();
  const Vec2 position = content->AnchoredPosition();
  return {limits.Width() > 0 ? (limits.max.x - position.x) / limits.Width() : 0,
          limits.Height() > 0 ? (position.y - limits.min.y) / limits.Height() : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  UpdateLayout(*content);
  StopMovement();
  reveal.Kill();
  content->SetAnchoredPosition(Clamped(Limits().At({1 - position.x, position.y})));
}

void ScrollView::CenterOn(const Node& target) {
  UpdateLayout(*content);
  StopMovement();
  reveal.Kill();
  // Not by way of the world: a window that is popping in has no size there yet.
  Vec2 center = target.LocalRect().Center();
  for (const Node* node = &target; node && node != &GetNode(); node = node->Parent()) {
    center = Transform::From(node->LocalPosition(), node->Rotation(), node->Scale()).Point(center);
  }
  content->SetAnchoredPosition(
      Clamped(content->AnchoredPosition() + GetNode().LocalRect().Center() - center));
}

Rect ScrollView::RectOf(const Node& target) const {
  // Not by way of the world, as in `CenterOn`.
  Rect rect = target.LocalRect();
  for (const Node* node = &target; node && node != &GetNode(); node = node->Parent()) {
    rect = Transform::From(node->LocalPosition(), node->Rotation(), node->Scale()).Bounds(rect);
  }
  return rect;
}

bool ScrollView::ShowsWhole(const Node& target) const {
  const Rect view = GetNode().LocalRect();
  const Rect rect = RectOf(target);
  return std::ranges::none_of(BOTH_AXES, [&](Axis axis) {
    return Moves(axis) && (Along(rect.min, axis) < Along(view.min, axis) - EDGE_TOLERANCE ||
                           Along(rect.max, axis) > Along(view.max, axis) + EDGE_TOLERANCE);
  });
}

bool ScrollView::Fits(const Node& target) const {
  const Vec2 room = GetNode().LocalRect().Size();
  const Vec2 size = RectOf(target).Size();
  return std::ranges::none_of(BOTH_AXES, [&](Axis axis) {
    return Moves(axis) && Along(size, axis) > Along(room, axis) + EDGE_TOLERANCE;
  });
}

void ScrollView::Reveal(const Node& target) {
  UpdateLayout(*content);
  StopMovement();
  reveal.Kill();
  const Rect view = GetNode().LocalRect();
  const Rect rect = RectOf(target);
  Vec2 shift;
  for (const Axis axis : BOTH_AXES) {
    if (!Moves(axis)) continue;
    // Positive where the node begins before the view does, negative where it ends after it.
    const float before = Along(view.min, axis) - Along(rect.min, axis);
    const float after = Along(view.max, axis) - Along(rect.max, axis);
    // A list starts at the left and at the top, where y is greatest.
    const float atStart = axis == Axis::Horizontal ? before : after;
    const float least = before > 0 && after < 0 ? atStart : before > 0 ? before : after < 0 ? after : 0;
    shift = With(shift, axis, least);
  }
  if (shift == Vec2{}) return;
  reveal = tween::MoveAnchored(*content, Clamped(content->AnchoredPosition() + shift), REVEAL_SECONDS)
               .SetEase(Ease::OutQuad)
               .InRealTime();
}

void ScrollView::StopMovement() { velocity = {}; }

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  const Axis dragAxis = std::abs(event.delta.x) > std::abs(event.delta.y) ? Axis::Horizontal : Axis::Vertical;
  const ScrollView* outer = GetNode().Parent()->GetAbove<ScrollView>();
  if (!Moves(dragAxis) && outer && outer->Moves(dragAxis)) return event.PassOn();
  isDragging = true;
  pulledTo = lastFramePosition = content->AnchoredPosition();
  StopMovement();
  reveal.Kill();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!isDragging) return event.PassOn();
  pulledTo = Constrained(pulledTo + event.DeltaIn(GetNode()));
  const Vec2 within = Clamped(pulledTo);
  if (!isElastic) pulledTo = within;
  const Vec2 excess = pulledTo - within;
  const Vec2 view = GetNode().Size();
  content->SetAnchoredPosition(within + Vec2{Resisted(excess.x, view.x), Resisted(excess.y, view.y)});
}

void ScrollView::OnEndDrag(const PointerEvent&) { isDragging = false; }

void ScrollView::OnWheel(const PointerEvent& event) {
  const float distance = event.wheel * UNITS_PER_NOTCH;
  StopMovement();
  reveal.Kill();
  const Vec2 step = MainAxis() == Axis::Horizontal ? Vec2{distance, 0} : Vec2{0, -distance};
  content->SetAnchoredPosition(Clamped(content->AnchoredPosition() + step));
}

void ScrollView::OnFrame() {
  const float seconds = Time().realDelta;
  if (seconds <= 0) return;
  if (isDragging) {
    const Vec2 position = content->AnchoredPosition();
    const Vec2 speed = (position - std::exchange(lastFramePosition, position)) / seconds;
    velocity = Lerp(speed, velocity, Remaining(SPEED_TRACKING_RATE, seconds));
    return;
  }
  const Input& input = Service<Input>();
  if (input.WasPointerPressed() && input.PressedNode() && input.PressedNode()->IsWithin(GetNode()))
    StopMovement();
  Glide(seconds);
}

void ScrollView::Glide(float seconds) {
  // A list that was filled again in this frame is measured first, or it would be pulled to its old ends.
  if (content->needsLayout) UpdateLayout(*content);
  Vec2 position = content->AnchoredPosition() + velocity * seconds;
  const Vec2 within = Clamped(position);
  for (const Axis axis : BOTH_AXES) {
    float excess = Along(position - within, axis);
    const float speed =
        Along(velocity, axis) * Remaining(excess == 0 ? GLIDE_FRICTION : OVERSHOOT_FRICTION, seconds);
    velocity = With(velocity, axis, std::abs(speed) < RESTING_SPEED ? 0 : speed);
    excess = isElastic && std::abs(excess) > RESTING_DISTANCE ? excess * Remaining(RETURN_RATE, seconds) : 0;
    position = With(position, axis, Along(within, axis) + excess);
  }
  content->SetAnchoredPosition(position);
}

void ScrollView::ReportMove() {
  if (!content) return;
  if (scrollbar) {
    isMovingScrollbar = true;
    scrollbar->SetSize(Along(GetNode().Size(), MainAxis()) /
                       std::max(Along(content->Size(), MainAxis()), 1.f));
    scrollbar->SetValue(Along(NormalizedPosition(), MainAxis()));
    isMovingScrollbar = false;
  }
  ShowCues();
  const Vec2 position = content->AnchoredPosition();
  if (std::exchange(reportedPosition, position) == position) return;
  movedAt = Time().realNow;
  OnChanged.Raise(NormalizedPosition());
}

void ScrollView::ShowCues() {
  if (!startCue && !endCue) return;
  const Axis axis = MainAxis();
  const Rect limits = Limits();
  const float room = axis == Axis::Horizontal ? limits.Width() : limits.Height();
  // How far the content reaches past the start; the rest of the room lies past the end.
  const float beyond = room * Along(NormalizedPosition(), axis);
  if (startCue) startCue->SetActive(beyond > RESTING_DISTANCE);
  if (endCue) endCue->SetActive(room - beyond > RESTING_DISTANCE);
}

void ScrollView::FollowScrollbar(float value) {
  if (!isMovingScrollbar) SetNormalizedPosition(With(NormalizedPosition(), MainAxis(), value));
}

}  // namespace velmora
