/*
 * Describes the emotion records to the JSON codec and shares one parsed copy of the built-in
 * database. Data() parses it on first use and keeps it in a service, while a strip finds its
 * sprite by id through the resource manager's index.
 */
#include "core/resources/EmotionsDatabase.h"

#include "core/resources/ResourceDatabase.h"
#include "core/resources/ResourceManager.h"
#include "engine/json/DescribeRecord.h"
#include "engine/resources/Resources.h"

namespace velmora {

VELMORA_JSON_RECORD(EmotionSprite, (), (SpriteId, ChanceToPlay));
VELMORA_JSON_RECORD(EmotionStage, (),
                    (Title, Order, Duration, TargetType, FrameRate, Sprite, EndFrame, DelayBetweenFrames,
                     StartOffset, EndOffset, IsReverseAnimations, RepeatTimeCount, CurrentRepeatCount));
VELMORA_JSON_RECORD(Emotion, (), (Title, Type, GirlId, Zones, Outfits, Stages));
VELMORA_JSON_RECORD(EmotionsDatabase, (), (Emotions));

SpritePtr EmotionSprite::Sprite() const { return SpriteById(SpriteId, /*ignoreNotFound=*/true); }

std::shared_ptr<const EmotionsDatabase> EmotionsDatabase::Data() {
  struct Kept {
    std::shared_ptr<const EmotionsDatabase> database;
  };
  auto& database = Service<Kept>().database;
  // A failed read leaves the pointer null, so the next call tries again.
  if (!database) database = ReadDatabase<EmotionsDatabase>(Resources::Load<TextAsset>(FILE_NAME));
  return database;
}

}  // namespace velmora
