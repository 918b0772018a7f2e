/*
 * Plays a stage by moving a one-frame window along a strip texture. `Init` shows frame 0 and sets
 * a start timer, whose tick starts a second timer that steps the frames to the last and back. A
 * stage that does not loop stops at its end frame, and a third timer then reports completion.
 * `count` and `isReverseAnimation` carry the position between ticks.
 */
#include "dialog/emotion/AnimationElement.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"

namespace velmora {

const EmotionSprite& ChooseStrip(const std::vector<EmotionSprite>& strips, float roll) {
  // Weights of 0.2, 0.5 and 0.3 with a roll of 0.6 pass 0.2 and stop at 0.7, which is the second
  // strip.
  float sum = 0;
  for (const EmotionSprite& strip : strips) {
    sum += strip.ChanceToPlay;
    if (roll <= sum) return strip;
  }
  // The list must not be empty, or `at` throws.
  return strips.at(0);
}

void AnimationElement::Describe(Fields& fields) { fields.Required("target", target); }

void AnimationElement::Init(const EmotionStage& stage, Callback<const EmotionStage&> onComplete) {
  isReverseAnimation = false;
  info = stage;
  // Used as the number of frames in the strip. At least 1 keeps the division in `ShowFrame` and
  // the clamp range in `StepFrame` valid.
  info.FrameRate = std::max(info.FrameRate, 1);
  onCompleteCallback = std::move(onComplete);
  animationTween.Kill();
  changeFrameTween.Kill();

  count = 0;
  ShowFrame(0);
  ShowRandomStrip();

  animationTween = tween::After(info.StartOffset, this, &AnimationElement::StartAnimation);
  // For a loop `StartOffset` is thus also the time from one restart to the next.
  if (info.Duration == EmotionDuration::Loop) animationTween.SetLoops(MAX_LOOP_STARTS);
}

Routine AnimationElement::Stop() {
  State = EmotionState::Stopping;
  if (IsOnEndFrame()) {
    changeFrameTween.Kill();
  } else {
    co_await EndOfFrame();
  }
  animationTween.Kill();
  State = EmotionState::Stopped;
}

void AnimationElement::StartAnimation() {
  State = EmotionState::Playing;
  ShowRandomStrip();
  count = 0;
  ShowFrame(info.Duration == EmotionDuration::StayLastFrame ? LastFrame() : 0);
  if (info.Duration != EmotionDuration::Onse && info.Duration != EmotionDuration::Loop) return;

  // Four frames take six steps: 1, 2, 3, 2, 1, 0. A single frame still gets one step, without
  // which a stage that plays once would not complete.
  const int stepsThereAndBack = std::max(2 * LastFrame(), 1);
  changeFrameTween.Kill();
  changeFrameTween =
      tween::After(info.DelayBetweenFrames, this, &AnimationElement::StepFrame).SetLoops(stepsThereAndBack);
}

void AnimationElement::StepFrame() {
  count = std::clamp(count + (isReverseAnimation ? -1 : 1), 0, LastFrame());
  ShowFrame(count);
  if (count == LastFrame()) isReverseAnimation = true;
  if (count == 0) isReverseAnimation = false;

  if (IsOnEndFrame() && info.Duration != EmotionDuration::Loop) {
    changeFrameTween.Kill();
    completeDelayedCall = tween::After(info.EndOffset, this, &AnimationElement::Complete);
  }
}

void AnimationElement::Complete() {
  State = EmotionState::Stopped;
  // A copy, since the callback usually hands this element its next stage.
  onCompleteCallback(EmotionStage(info));
}

void AnimationElement::ShowRandomStrip() {
  target->SetSprite(ChooseStrip(info.Sprite, Random().Value()).Sprite());
}

void AnimationElement::ShowFrame(int frame) {
  auto& material = target->material;
  if (!material) material.emplace();
  // With four frames, frame 2 has a scale of 0.25 and an offset of 0.5.
  const float frameWidth = 1.f / static_cast<float>(info.FrameRate);
  material->textureScale = {frameWidth, 1};
  material->textureOffset = {static_cast<float>(frame) * frameWidth, 0};
}

bool AnimationElement::IsOnEndFrame() const {
  return count == (info.EndFrame == EmotionEndFrame::LastFrame ? LastFrame() : 0);
}

void AnimationElement::StopTimers() {
  animationTween.Kill();
  changeFrameTween.Kill();
  completeDelayedCall.Kill();
}

}  // namespace velmora
