#pragma once

#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Routine.h"

namespace velmora {

class Graphic;
class Node;
struct TweenState;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, InBack, OutBack };
/// Maps the share of the time that has passed to the share of the way.
float Eased(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

/// A handle to a change that runs over time. It starts by itself in the next tween pass and takes its
/// starting value then, runs on while its target is hidden, and ends silently with its target. Every call is
/// harmless on an empty handle and on one whose tween has ended. A routine can await it.
class Tween {
 public:
  static constexpr int FOREVER = -1;

  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

  /// `OutQuad` unless it is set.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  Tween InRealTime() const;

  /// At its first update, after each update, at the end of each loop, and at the very end.
  Tween OnStart(Callback<> callback) const;
  Tween OnUpdate(Callback<> callback) const;
  Tween OnStep(Callback<> callback) const;
  Tween OnComplete(Callback<> callback) const;
  template <class Owner, class Function>
  Tween OnComplete(Owner* owner, Function function) const {
    return OnComplete({owner, std::move(function)});
  }

  // For a sequence, before it has started. The sequence takes the part over.
  Tween Append(const Tween& part) const;
  Tween Prepend(const Tween& part) const;
  /// Starts together with the part that was appended last.
  Tween Join(const Tween& part) const;
  Tween Insert(float atSeconds, const Tween& part) const;
  Tween AppendInterval(float seconds) const;
  Tween AppendCallback(Callback<> callback) const;

  void Pause() const;
  void Play() const;
  /// Stops where it is, with no completion.
  void Kill() const;
  /// Jumps to the end; the completion runs inside this call. An endless tween has no end and goes on.
  void Complete() const;

  /// Not yet completed or killed.
  bool IsActive() const;
  bool IsPlaying() const;
  /// True while it delivers its completion.
  bool IsCompleting() const;

  operator Wait() const {
    return Until([tween = *this] { return !tween.IsActive(); });
  }

 private:
  template <class Change>
  Tween With(Change change) const;

  std::weak_ptr<TweenState> state;
};

namespace tween {

/// Any number, such as a volume. `apply` may use `target`, since the tween ends with it.
Tween Float(const Object& target, float from, float to, float seconds, std::function<void(float)> apply);

Tween MoveWorld(Node& node, Vec2 to, float seconds);
Tween MoveLocal(Node& node, Vec2 to, float seconds);
Tween MoveAnchored(Node& node, Vec2 to, float seconds);
/// One axis of the anchored position, leaving the other free.
Tween MoveAnchoredX(Node& node, float to, float seconds);
Tween MoveAnchoredY(Node& node, float to, float seconds);
/// Along a Catmull-Rom curve from where the node is through these world points, at an even pace.
Tween Path(Node& node, std::vector<Vec2> points, float seconds);
/// To a world point, in `jumps` arcs of that height.
Tween Jump(Node& node, Vec2 to, float height, int jumps, float seconds);
Tween Scale(Node& node, Vec2 to, float seconds);
Tween Scale(Node& node, float to, float seconds);
/// The size delta, which is the size of a node that is not stretched.
Tween Size(Node& node, Vec2 to, float seconds);
Tween Rotate(Node& node, float toDegrees, float seconds);
/// The opacity of the node and all below it.
Tween Fade(Node& node, float to, float seconds);
Tween Fade(Graphic& graphic, float to, float seconds);
Tween Tint(Graphic& graphic, Color to, float seconds);

Tween Sequence(const Object& target);

/// A call after `seconds` of game time (see `InRealTime`), and never before the next frame. With `SetLoops`
/// it is repeated.
Tween After(float seconds, const Object& target, Callback<> callback);
template <class Owner, class Function>
Tween After(float seconds, Owner* owner, Function function) {
  return After(seconds, *owner, Callback<>(owner, std::move(function)));
}

/// Kills every tween of this target.
void KillAll(const Object& target);

}  // namespace tween
}  // namespace velmora
