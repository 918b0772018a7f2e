#pragma once

#include <vector>

#include "engine/draw/Sprite.h"

namespace velmora {

enum class EmotionType { Neutral = 0, Positive = 1, Negative = 2, Talking = 3 };
enum class EmotionTargetType { Eye = 0, Mouth = 1, Eyebrows = 2 };
enum class EmotionDuration { Onse = 0, Loop = 1, StayFirstFrame = 2, StayLastFrame = 3 };
enum class EmotionEndFrame { FirstFrame = 0, LastFrame = 1 };

/// Bit flags.
enum class EmotionZones { Beach = 1, NightClub = 2, Square = 4, Airport = 8 };
/// Bit flags.
enum class EmotionOutfits {
  Standart = 1,
  Party = 2,
  Beach = 4,
  EventHalloween = 8,
  EventMaristel = 16,
  Gacha_1 = 32,
  Gacha_2 = 64,
  Gacha_3 = 128,
};

/// A horizontal strip of frames.
struct EmotionSprite {
  /// Null when there is none of that id.
  SpritePtr Sprite() const;

  std::string SpriteId;
  float ChanceToPlay = 0;  ///< Its weight among the stage's strips.
};

/// What one part of the face does in one step of an emotion.
struct EmotionStage {
  std::string Title;
  int Order = 0;  ///< Stages of the same order play together.
  EmotionDuration Duration{};
  EmotionTargetType TargetType{};
  int FrameRate = 1;  ///< The number of frames in the strip.
  std::vector<EmotionSprite> Sprite;
  EmotionEndFrame EndFrame{};
  float DelayBetweenFrames = 0;
  float StartOffset = 0;  ///< Seconds before it plays; for a loop, between its restarts.
  float EndOffset = 0;    ///< Seconds between its end and its completion.
  bool IsReverseAnimations = false;
  int RepeatTimeCount = 0;
  int CurrentRepeatCount = 0;
};

struct Emotion {
  std::string Title;
  EmotionType Type{};
  int GirlId = 0;
  EmotionZones Zones{};
  EmotionOutfits Outfits{};
  std::vector<EmotionStage> Stages;
};

/// The facial emotions that are animated from sprite sheets.
struct EmotionsDatabase : Asset {
  static constexpr const char* FILE_NAME = "EmotionsDatabase";

  /// The built-in one, loaded on first use.
  static std::shared_ptr<const EmotionsDatabase> Data();

  std::vector<Emotion> Emotions;
};

}  // namespace velmora
