// What a destroyed gem is worth. Products are worked out in single precision and then cut to whole numbers.
#pragma once

#include "core/data/BoardRecords.h"

namespace velmora {

struct GirlStaticData;

/// All that a score depends on besides the gem. It is made for one call and owns nothing.
struct ScoreRules {
  const GirlStaticData& Girl;
  const Records<UserSkillStaticData>& Skills;
  PowerUpType SelectedPowerUps = PowerUpType::None;
  int PassionLevel = 0;
  /// The chain has crossed the compliment mark.
  bool IsComplimented = false;
};

/// The upgrade that the player's skill has reached; null without the skill, or before its first upgrade.
const UserSkillUpgrade* SkillUpgrade(const Records<UserSkillStaticData>& skills, UserSkillType type);

/// None when the player lacks the skill of its colour or the girl its upgrade.
std::optional<int> ColorGemScore(const Gem& gem, const ScoreRules& rules);
int PickUpScore(const Gem& gem, const ScoreRules& rules);
int RainbowGemScore(const Gem& gem, const ScoreRules& rules);

/// The percent that each passion level adds to a score. None without the Passion skill.
std::optional<float> PassionPercent(const Records<UserSkillStaticData>& skills);
/// The last passion level at which hearts count.
int PassionLimit(int defaultLevelLimit, const Records<UserSkillStaticData>& skills);
/// Whether a heart still counts. `progress` is the hearts of the whole match.
bool CanRaisePassion(const PassionLevel& level, int progress, int defaultLevelLimit,
                     const Records<UserSkillStaticData>& skills);

}  // namespace velmora
