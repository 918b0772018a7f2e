#pragma once

#include "engine/tween/Tween.h"

namespace velmora {

/// The timeline of one tween or sequence.
struct TweenState {
  /// Sets the target for a share of the way.
  using Apply = std::function<void(float)>;

  struct Part {
    float startTime;
    std::shared_ptr<TweenState> tween;
  };

  float TotalSeconds() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
  bool IsActive() const { return !isOver && !target.HasEnded(); }
  /// Brings the tween to `time` seconds after it was made, with every callback on the way.
  void Seek(double time);

  Lifetime target;
  /// Reads the starting value at the first update.
  std::function<Apply()> begin;
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool isRealTime = false;
  Callback<> onStart, onUpdate, onStep, onComplete;
  std::vector<Part> parts;
  float lastPartStart = 0;

  /// An endless tween may run for days, which a float cannot count in frames.
  double elapsed = 0;
  /// It is not advanced in this frame.
  long restingFrame = -1;
  bool isPart = false;
  bool isPaused = false;
  bool isOver = false;
  bool isCompleting = false;

 private:
  void Show(float timeInLoop);
  void Rewind();

  Apply apply;
  int loopsDone = 0;
  bool isStarted = false;
};

/// Owns the running tweens and advances them once a frame, in the order they were made.
class Tweener {
 public:
  std::shared_ptr<TweenState> Make(const Object& target, float seconds);
  void Advance();
  void KillAll(const Object& target);

 private:
  std::vector<std::shared_ptr<TweenState>> tweens;
};

}  // namespace velmora
