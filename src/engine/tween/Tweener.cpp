#include "engine/tween/Tweener.h"

#include "engine/base/Time.h"

namespace velmora {
namespace {

/// Frame times are sums of floats, so a tween of a whole number of frames needs some slack.
constexpr float SLACK = 1e-5f;

/// A sequence's part loses its timeline too, or a looping sequence would bring it back.
void KillWithin(TweenState& tween, const Object& target) {
  if (tween.target.IsOf(&target)) tween.isOver = true;
  for (TweenState::Part& part : tween.parts) {
    if (part.tween->target.IsOf(&target)) {
      part.tween->isOver = true;
      part.tween = std::make_shared<TweenState>();
    }
    KillWithin(*part.tween, target);
  }
}

}  // namespace

void TweenState::Seek(double time) {
  elapsed = time;
  if (!IsActive() || time + SLACK < delay) return;
  if (!std::exchange(isStarted, true)) {
    if (begin && !apply) apply = begin();
    onStart();
  }

  while (IsActive()) {
    const float timeInLoop = static_cast<float>(time - delay - double{duration} * loopsDone);
    if (timeInLoop + SLACK < duration) return Show(std::max(timeInLoop, 0.f));

    Show(duration);
    if (!IsActive()) return;
    const bool isLast = ++loopsDone == loops;
    isOver = isCompleting = isLast;
    onStep();
    if (isLast) onComplete();
    isCompleting = false;
    if (isLast) return;

    for (const Part& part : parts) part.tween->Rewind();
    // Loops that take no time come one a frame.
    if (duration <= 0 && loops == Tween::FOREVER) return;
  }
}

void TweenState::Show(float timeInLoop) {
  if (apply) {
    const float share = duration > 0 ? timeInLoop / duration : 1;
    const bool isBackwards = loopType == LoopType::Yoyo && loopsDone % 2 == 1;
    apply(Eased(ease, isBackwards ? 1 - share : share));
  }
  for (std::size_t i = 0; i < parts.size() && IsActive(); ++i) {
    const Part part = parts[i];
    const float partTime = timeInLoop - part.startTime;
    part.tween->Seek(timeInLoop >= duration ? part.tween->TotalSeconds() : partTime);
  }
  onUpdate();
}

void TweenState::Rewind() {
  isOver = isStarted = false;
  loopsDone = 0;
  for (const Part& part : parts) part.tween->Rewind();
}

std::shared_ptr<TweenState> Tweener::Make(const Object& target, float seconds) {
  const auto& tween = tweens.emplace_back(std::make_shared<TweenState>());
  tween->target = Lifetime(&target);
  tween->duration = std::max(seconds, 0.f);
  return tween;
}

void Tweener::Advance() {
  const Clocks& time = Time();
  // Those that are made by a callback start in the next frame.
  for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
    TweenState& tween = *tweens[i];
    if (tween.isPart || tween.isPaused || tween.restingFrame == time.frame) continue;
    try {
      tween.Seek(tween.elapsed + (tween.isRealTime ? time.realDelta : time.delta));
    } catch (...) {
      tween.isOver = true;
      ReportException();
    }
  }
  std::erase_if(tweens, [](const auto& tween) { return tween->isPart || !tween->IsActive(); });
}

void Tweener::KillAll(const Object& target) {
  for (const auto& tween : tweens) KillWithin(*tween, target);
}

}  // namespace velmora
