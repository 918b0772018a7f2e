// The definitions that a match is played with: gems, passion levels and the player's skills.
#pragma once

#include <string>

#include "core/data/Records.h"
#include "engine/base/Math.h"
#include "wire/Enums.h"

namespace velmora {

/// A kind of gem. A match works on copies, never on the records of `StaticData`.
struct Gem {
  std::string TitleLocalizationKey;
  bool IsInteractable = false;  ///< The player can link it.
  GemType Type{};
  GemColor Color{};
  std::string DescriptionLocalizationKey;
  int BaseValue = 0;
  std::string IconResourceId;
  int Weight = 0;  ///< How likely it is to spawn.

  std::shared_ptr<Gem> Copy() const { return Share(*this); }
  /// The colour it is drawn in. Purple gems are orange.
  velmora::Color GetColor() const;
};

struct PassionLevel {
  int Level = 0;
  int ToNextLevel = 0;
  float Multiplyer = 0;
};

struct Match3StaticData {
  int MaxTurns = 0;
  int DefaultPassionLevelLimit = 0;
  std::vector<PassionLevel> PassionLevels;
};

struct UserSkillUpgrade {
  int Id = 0;
  int Level = 0;
  int UpgradeCost = 0;
  float ScoreMultiplyer = 0;
  float ExtraModifier = 0;
};

struct UserSkillStaticData {
  int Id = 0;
  UserSkillType Type{};
  std::string TitleKey;
  std::string TooltipKey;
  std::string TooltipMaxKey;
  std::string SkillIconId;
  int CurrentUpgrade = 0;
  std::vector<UserSkillUpgrade> Upgrades;

  /// The upgrade of the current level, or null.
  const UserSkillUpgrade* CurrentUpgradeLevel() const {
    return FindBy(Upgrades, &UserSkillUpgrade::Level, CurrentUpgrade);
  }
};

}  // namespace velmora
