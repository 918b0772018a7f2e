/*
 * These factories turn a target, an end value and a time into a tween. Most pass `Make` a `begin`
 * function, which reads the starting value when it is called and returns the function that sets
 * the target for a given share of the way. `Property` covers the plain case of one getter and one
 * setter, while paths, jumps, sequences and delayed calls build their own. Targets are captured as
 * raw pointers, so a tween must not outlive its target.
 */
#include "engine/base/Service.h"
#include "engine/base/Time.h"
#include "engine/draw/Graphic.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tweener.h"

namespace velmora::tween {
namespace {

Tween Make(const Object& target, float seconds, std::function<TweenState::Apply()> begin) {
  const auto state = Service<Tweener>().Make(target, seconds);
  state->begin = std::move(begin);
  return Tween(state);
}

/// From whatever `get` gives at the start to `to`.
template <class Target, class Value, class Get, class Set>
Tween Property(Target& target, Value to, float seconds, Get get, Set set) {
  // The starting value is read inside `begin`, not when the tween is made, so changes to the
  // target before the start are taken into account. From 10 to 30, a share of 0.25 sets 15.
  return Make(target, seconds, [=, target = &target]() -> TweenState::Apply {
    const Value from = std::invoke(get, *target);
    return [=](float t) { std::invoke(set, *target, Lerp(from, to, t)); };
  });
}

}  // namespace

// The start is given, so nothing is read from `target`; it is not captured, and `apply` must hold
// whatever it uses.
Tween Float(const Object& target, float from, float to, float seconds, std::function<void(float)> apply) {
  return Make(target, seconds,
              [=]() -> TweenState::Apply { return [=](float t) { apply(Lerp(from, to, t)); }; });
}

Tween MoveWorld(Node& node, Vec2 to, float seconds) {
  return Property(node, to, seconds, &Node::WorldPosition, &Node::SetWorldPosition);
}

Tween MoveLocal(Node& node, Vec2 to, float seconds) {
  return Property(node, to, seconds, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween MoveAnchored(Node& node, Vec2 to, float seconds) {
  return Property(node, to, seconds, &Node::AnchoredPosition, &Node::SetAnchoredPosition);
}

// The other axis is read afresh at each update, so this can run beside `MoveAnchoredY` on the same
// node without either undoing the other.
Tween MoveAnchoredX(Node& node, float to, float seconds) {
  return Property(
      node, to, seconds, [](Node& moved) { return moved.AnchoredPosition().x; },
      [](Node& moved, float x) { moved.SetAnchoredPosition({x, moved.AnchoredPosition().y}); });
}

Tween MoveAnchoredY(Node& node, float to, float seconds) {
  return Property(
      node, to, seconds, [](Node& moved) { return moved.AnchoredPosition().y; },
      [](Node& moved, float y) { moved.SetAnchoredPosition({moved.AnchoredPosition().x, y}); });
}

Tween Path(Node& node, std::vector<Vec2> points, float seconds) {
  return Make(node, seconds, [node = &node, points]() mutable -> TweenState::Apply {
    // The start is inserted into the lambda's own copy of the points, hence `mutable`; calling
    // `begin` twice would insert a second start. With no points given, the curve is the start
    // alone and the node stays there.
    points.insert(points.begin(), node->WorldPosition());
    // `At` goes by length, so equal steps of `t` cover equal distances however unevenly the points
    // lie. Shares below 0 or above 1 stay at the curve's ends.
    return [node, curve = Curve(points)](float t) { node->SetWorldPosition(curve.At(t)); };
  });
}

Tween Jump(Node& node, Vec2 to, float height, int jumps, float seconds) {
  const auto begin = [=, node = &node]() -> TweenState::Apply {
    return [=, from = node->WorldPosition()](float t) {
      // The lift is a parabola that is 0 at both ends of an arc and `height` in its middle. With 2
      // jumps, `t` 0.25 gives `inArc` 0.5 and the full height; at `t` 1 it wraps to 0, so the node
      // lands exactly on `to`.
      const float inArc = std::fmod(t * static_cast<float>(jumps), 1.f);
      node->SetWorldPosition(Lerp(from, to, t) + Vec2{0, height * 4 * inArc * (1 - inArc)});
    };
  };
  // Linear replaces the default ease so that all arcs take the same time.
  return Make(node, seconds, begin).SetEase(Ease::Linear);
}

Tween Scale(Node& node, Vec2 to, float seconds) {
  return Property(node, to, seconds, &Node::Scale, [](Node& scaled, Vec2 scale) { scaled.SetScale(scale); });
}

Tween Scale(Node& node, float to, float seconds) { return Scale(node, {to, to}, seconds); }

Tween Size(Node& node, Vec2 to, float seconds) {
  return Property(node, to, seconds, &Node::SizeDelta, &Node::SetSizeDelta);
}

Tween Rotate(Node& node, float toDegrees, float seconds) {
  return Property(node, toDegrees, seconds, &Node::Rotation, &Node::SetRotation);
}

Tween Fade(Node& node, float to, float seconds) {
  // `std::invoke` can read a data member through its pointer, but writing one takes a lambda.
  return Property(node, to, seconds, &Node::opacity,
                  [](Node& faded, float opacity) { faded.opacity = opacity; });
}

Tween Fade(Graphic& graphic, float to, float seconds) {
  return Property(
      graphic, to, seconds, [](Graphic& faded) { return faded.color.a; },
      [](Graphic& faded, float alpha) { faded.color.a = alpha; });
}

// This writes the opacity too, so it competes with a `Fade` running on the same graphic.
Tween Tint(Graphic& graphic, Color to, float seconds) {
  return Property(graphic, to, seconds, &Graphic::color,
                  [](Graphic& tinted, Color color) { tinted.color = color; });
}

// It starts with no length and no `begin` of its own; adding parts extends it.
Tween Sequence(const Object& target) { return Make(target, 0, {}); }

Tween After(float seconds, const Object& target, Callback<> callback) {
  const auto state = Service<Tweener>().Make(target, seconds);
  // As the step callback it runs at the end of each loop, which is what repeats it under
  // `SetLoops`. Calling `OnStep` on the returned handle would replace it, while `OnComplete`
  // remains free.
  state->onStep = std::move(callback);
  state->restingFrame = Time().frame;
  return Tween(state);
}

void KillAll(const Object& target) { Service<Tweener>().KillAll(target); }

}  // namespace velmora::tween
