#pragma once

#include "core/resources/EmotionsDatabase.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Image;

enum class EmotionState { Stopped = 0, Stopping = 1, Playing = 2 };

/// The strip that a roll from 0 to 1 picks by the strips' weights; the first when they add up to less.
const EmotionSprite& ChooseStrip(const std::vector<EmotionSprite>& strips, float roll);

/// Plays one stage of an emotion on one part of a face, by sliding a strip of frames through an image.
class AnimationElement : public Component {
 public:
  /// Shows the first frame and schedules the play. Only a stage that plays once ever completes.
  void Init(const EmotionStage& stage, Callback<const EmotionStage&> onComplete);
  /// Ends the restarts. Frames that are under way run on to their end.
  Routine Stop();

  void Describe(Fields& fields) override;

  Ref<Image> target;
  EmotionState State = EmotionState::Stopped;

 private:
  static constexpr int MAX_LOOP_STARTS = 999;

  void OnDisable() override { StopTimers(); }
  void OnDestroy() override { StopTimers(); }

  void StartAnimation();
  void StepFrame();
  void Complete();
  void ShowRandomStrip();
  void ShowFrame(int frame);
  bool IsOnEndFrame() const;
  int LastFrame() const { return info.FrameRate - 1; }
  void StopTimers();

  EmotionStage info;
  Callback<const EmotionStage&> onCompleteCallback;
  /// The frame that the play has reached.
  int count = 0;
  bool isReverseAnimation = false;
  Tween animationTween;
  Tween changeFrameTween;
  Tween completeDelayedCall;
};

}  // namespace velmora
