#pragma once

#include "core/resources/EmotionsDatabase.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "wire/Enums.h"

namespace velmora {

/// Picks a girl's facial emotion from the database and announces its steps. Its owner hands each stage to the
/// `AnimationElement` of that part of the face, and calls `NextStage` when those of a step have completed.
class EmotionsController : public Component {
 public:
  /// Takes the resource manager's database, or the one given.
  void Init();
  void Init(std::shared_ptr<const EmotionsDatabase> database);

  /// Nothing happens when she has no such emotion for that outfit.
  void PlayEmotion(EmotionType type, OutfitType outfit, int girlId);
  /// With the outfit that the selected girl wears; nothing happens when none is selected.
  void PlayEmotion(EmotionType type, int girlId);
  /// Plays the next step, or ends the emotion after its last.
  void NextStage();
  void EndEmotion();

  Event<const Emotion&> OnEmotionStarted;
  Event<const EmotionStage&> OnEmotionStageStarted;
  /// Not raised here: it is the elements that know when a stage has ended.
  Event<const EmotionStage&> OnEmotionStageEnded;
  Event<const Emotion&> OnEmotionEnded;

 private:
  /// False when the emotion has no stage of that order.
  bool PlayStep(const Emotion& emotion, int order);

  std::shared_ptr<const EmotionsDatabase> emotionsDatabase;
  /// Both point into the database.
  const Emotion* currentEmotion = nullptr;
  const EmotionStage* currentEmotionStage = nullptr;
};

}  // namespace velmora
