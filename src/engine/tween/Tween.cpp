/*
 * Tween handles are changed and controlled here, and easing shares are computed. A handle holds
 * only a weak reference, so each call locks the state, acts if it still exists, and returns the
 * same handle for chaining. Sequences are built from two values in their state: `duration`, where
 * the next part is appended, and `lastPartStart`, where a joined part starts.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Tweener.h"

namespace velmora {

// Shares outside 0 to 1 are clamped first, so each curve starts at 0 and ends at 1. The back
// curves leave that range in between: at 0.5 `InBack` gives 0.25 * (1.35079 - 1.70158), about
// -0.088, and `OutBack`, its mirror image, about 1.088.
float Eased(Ease ease, float t) {
  constexpr float OVERSHOOT = 1.70158f;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float left = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - left * left;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * left * left;
    case Ease::OutCubic: return 1 - left * left * left;
    case Ease::InOutSine: return (1 - std::cos(PI * t)) / 2;
    case Ease::InBack: return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
    case Ease::OutBack: return 1 - Eased(Ease::InBack, left);
  }
  return t;
}

template <class Change>
Tween Tween::With(Change change) const {
  // The locked pointer keeps the state alive until `change` returns, even if a callback run inside
  // it drops the other owners.
  if (const auto tween = state.lock()) change(*tween);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  return With([&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
  return With([&](TweenState& tween) { tween.delay = seconds; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return With([&](TweenState& tween) {
    // Any negative count means endless, and 0 is raised to 1.
    tween.loops = count < 0 ? FOREVER : std::max(count, 1);
    tween.loopType = type;
  });
}

Tween Tween::InRealTime() const {
  return With([](TweenState& tween) { tween.isRealTime = true; });
}

Tween Tween::OnStart(Callback<> callback) const {
  return With([&](TweenState& tween) { tween.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(Callback<> callback) const {
  return With([&](TweenState& tween) { tween.onUpdate = std::move(callback); });
}

Tween Tween::OnStep(Callback<> callback) const {
  return With([&](TweenState& tween) { tween.onStep = std::move(callback); });
}

Tween Tween::OnComplete(Callback<> callback) const {
  return With([&](TweenState& tween) { tween.onComplete = std::move(callback); });
}

Tween Tween::Insert(float atSeconds, const Tween& part) const {
  return With([&](TweenState& sequence) {
    const auto inserted = part.state.lock();
    if (!inserted) return;
    inserted->isPart = true;
    // Parts stay sorted by start time, and those with equal starts keep the order in which they
    // were inserted.
    const auto place = std::ranges::upper_bound(sequence.parts, atSeconds, {}, &TweenState::Part::startTime);
    sequence.parts.insert(place, {atSeconds, inserted});
    // The part is measured now, so set its delay and loops before adding it.
    sequence.duration = std::max(sequence.duration, atSeconds + inserted->TotalSeconds());
  });
}

Tween Tween::Append(const Tween& part) const {
  // Appending parts of 0.5 s and 0.3 s starts them at 0 and 0.5; joining one of 0.6 s then starts
  // it at 0.5 and stretches the sequence to 1.1 s.
  return With([&](TweenState& sequence) { Insert(sequence.lastPartStart = sequence.duration, part); });
}

Tween Tween::Join(const Tween& part) const {
  return With([&](TweenState& sequence) { Insert(sequence.lastPartStart, part); });
}

Tween Tween::Prepend(const Tween& part) const {
  return With([&](TweenState& sequence) {
    const auto first = part.state.lock();
    if (!first) return;
    const float shift = first->TotalSeconds();
    // Everything moves back before the insertion, which makes room at 0 and lets a later `Join`
    // still meet the part it would have met.
    for (TweenState::Part& later : sequence.parts) later.startTime += shift;
    sequence.lastPartStart += shift;
    sequence.duration += shift;
    Insert(0, part);
  });
}

Tween Tween::AppendInterval(float seconds) const {
  return With([&](TweenState& sequence) {
    // A part joined after this starts together with the interval, not after it.
    sequence.lastPartStart = sequence.duration;
    sequence.duration += seconds;
  });
}

Tween Tween::AppendCallback(Callback<> callback) const {
  return With([&](TweenState& sequence) {
    const auto call = std::make_shared<TweenState>();
    call->onComplete = std::move(callback);
    // `lastPartStart` stays put, so a later `Join` still pairs with the part before the callback.
    sequence.parts.push_back({sequence.duration, call});
  });
}

void Tween::Pause() const {
  With([](TweenState& tween) { tween.isPaused = true; });
}

void Tween::Play() const {
  With([](TweenState& tween) { tween.isPaused = false; });
}

void Tween::Kill() const {
  With([](TweenState& tween) { tween.isOver = true; });
}

void Tween::Complete() const {
  With([](TweenState& tween) {
    if (tween.loops != FOREVER) tween.Seek(tween.TotalSeconds() + 1);
  });
}

bool Tween::IsActive() const {
  const auto tween = state.lock();
  return tween && tween->IsActive();
}

// `IsActive` is false for an expired state, which keeps the second lock from being dereferenced
// when null.
bool Tween::IsPlaying() const { return IsActive() && !state.lock()->isPaused; }

bool Tween::IsCompleting() const {
  const auto tween = state.lock();
  return tween && tween->isCompleting;
}

}  // namespace velmora
