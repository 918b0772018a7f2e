/*
 * Finds the emotion that matches a type, a girl and an outfit, and announces its stages in steps
 * numbered from 0. Starting an emotion announces step 0 at once, and each `NextStage` looks for
 * the number after the current one. When there is none, the end of the emotion is announced.
 */
#include "dialog/emotion/EmotionsController.h"

#include <algorithm>

#include "core/data/GirlRecords.h"
#include "core/data/Maindata.h"
#include "core/data/Session.h"
#include "core/resources/ResourceManager.h"

namespace velmora {
namespace {

bool Fits(const Emotion& emotion, OutfitType outfit) {
  // The gacha's outfits share the standard one's emotions.
  EmotionOutfits flag = EmotionOutfits::Standart;
  switch (outfit) {
    case OutfitType::Party: flag = EmotionOutfits::Party; break;
    case OutfitType::Beach: flag = EmotionOutfits::Beach; break;
    case OutfitType::EventHalloween: flag = EmotionOutfits::EventHalloween; break;
    case OutfitType::EventMaristel: flag = EmotionOutfits::EventMaristel; break;
    default: break;
  }
  // An emotion may be flagged for several outfits; one shared bit is enough.
  return (static_cast<int>(emotion.Outfits) & static_cast<int>(flag)) != 0;
}

}  // namespace

void EmotionsController::Init() { Init(ResourceManager::Instance().GetEmotionDatabase()); }

void EmotionsController::Init(std::shared_ptr<const EmotionsDatabase> database) {
  // Both pointers lead into the old database, which may be freed when its last owner lets go, so
  // they are dropped first.
  currentEmotion = nullptr;
  currentEmotionStage = nullptr;
  emotionsDatabase = std::move(database);
}

void EmotionsController::PlayEmotion(EmotionType type, OutfitType outfit, int girlId) {
  // Dropped before the search, so that after a failed one `NextStage` and `EndEmotion` do nothing.
  currentEmotion = nullptr;
  if (!emotionsDatabase) return;
  const auto found = std::ranges::find_if(emotionsDatabase->Emotions, [&](const Emotion& emotion) {
    return emotion.Type == type && emotion.GirlId == girlId && Fits(emotion, outfit);
  });
  if (found == emotionsDatabase->Emotions.end()) return;

  currentEmotion = &*found;
  currentEmotionStage = nullptr;
  OnEmotionStarted.Raise(*found);
  PlayStep(*found, 0);
}

void EmotionsController::PlayEmotion(EmotionType type, int girlId) {
  if (const auto girl = MainData().SelectedGirl()) PlayEmotion(type, girl->WornOutfitType(), girlId);
}

void EmotionsController::NextStage() {
  if (!currentEmotion || !currentEmotionStage) return;
  // A gap in the numbering ends the emotion: with orders 0, 1 and 3, stage 3 is not reached.
  if (!PlayStep(*currentEmotion, currentEmotionStage->Order + 1)) EndEmotion();
}

void EmotionsController::EndEmotion() {
  if (currentEmotion) OnEmotionEnded.Raise(*currentEmotion);
}

bool EmotionsController::PlayStep(const Emotion& emotion, int order) {
  bool hasPlayed = false;
  for (const EmotionStage& stage : emotion.Stages) {
    if (stage.Order != order) continue;
    hasPlayed = true;
    // Several stages may share an order, and each is announced. The last one is kept, which
    // suffices because `NextStage` reads only its order.
    currentEmotionStage = &stage;
    OnEmotionStageStarted.Raise(stage);
  }
  return hasPlayed;
}

}  // namespace velmora
