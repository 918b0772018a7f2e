#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

enum class UIAnimationType { None, Showing, Closing, Changing };

/// The bounce with which a tab's window comes up.
class UIAnimation : public Component {
 public:
  void Init() { mainTransform = GetNode(); }
  /// Only `Showing` does anything.
  void PlayAnimation(UIAnimationType type);

 private:
  Ref<Node> mainTransform;
  Tween animationTweener;
};

/// Lets its node grow and fade into place each time it is shown.
class UIPopIn : public Component {
 public:
  /// Whether it is still on its way into place, so that what it holds is not yet where it will be.
  bool IsSettling() const { return appearance.IsActive(); }

 private:
  void OnEnable() override;

  Tween appearance;
};

/// Keeps its node moving: turning, swelling or bobbing, for rays, badges and hints.
class UIIdleMotion : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void OnFrame() override;

  /// Degrees a second, counter-clockwise.
  float spin = 0;
  /// How far the scale and the place swing, and the seconds from one swing to the next.
  float pulse = 0;
  Vec2 bob;
  float period = 1.6f;

  Vec2 restScale;
  Vec2 restPosition;
  float time = 0;
};

}  // namespace velmora
