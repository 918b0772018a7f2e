/*
 * Works out the points for one destroyed gem, and whether hearts still raise the passion level.
 * The three score functions start from BaseScore, which applies the girl's taste, and take each
 * bonus as a share of that base instead of the running total, so bonuses add up and do not
 * compound. Each share is cut to a whole number before it is added. Nothing is kept between calls;
 * all input comes with the gem and the rules.
 */
#include "match3/board/Scoring.h"

#include "core/data/GirlRecords.h"
#include "core/data/StaticConsts.h"
#include "core/util/Numbers.h"

namespace velmora {
namespace {

constexpr float PERCENT = 100;
constexpr int COMPLIMENT_MULTIPLIER = 2;

// With a value of 15 and a factor of 0.25, the product 3.75 becomes 3.
int ShareOf(int value, float factor) { return TruncateToInt(factor * static_cast<float>(value)); }

/// The gem's own value, as the girl's taste changes it.
int BaseScore(const Gem& gem, const ScoreRules& rules) {
  if (gem.Type == rules.Girl.FavoriteGem) return gem.BaseValue * StaticConsts::FAVORITE_GEM_SCORE_MULTYPLIER;
  const bool isShielded = (rules.SelectedPowerUps & PowerUpType::DisableUnfavoriteGem) != PowerUpType::None;
  // The selected power-ups are bit flags, and the shield leaves the gem at its full value. The
  // quotient is returned as a whole number: with a divisor of 2, 25 becomes 12.
  if (gem.Type == rules.Girl.UnfavoriteGem && !isShielded)
    return gem.BaseValue / StaticConsts::UNFAVORITE_GEM_SCORE_MULTYPLIER;
  return gem.BaseValue;
}

int PassionBonus(int base, const ScoreRules& rules) {
  const float percent = PassionPercent(rules.Skills).value_or(0);
  // The percent counts once per level: a base of 20 with 25 percent at level 3 gives 15. Level 0
  // or a missing skill gives 0.
  return ShareOf(base, percent / PERCENT * static_cast<float>(rules.PassionLevel));
}

int ComplimentMultiplier(const ScoreRules& rules) {
  if (!rules.IsComplimented) return 1;
  const UserSkillUpgrade* skill = SkillUpgrade(rules.Skills, UserSkillType::Orgasm);
  // Only full hundreds raise the multiplier: 150 makes 2 + 1 = 3, while 90 leaves it at 2.
  return COMPLIMENT_MULTIPLIER + (skill ? TruncateToInt(skill->ScoreMultiplyer / PERCENT) : 0);
}

}  // namespace

const UserSkillUpgrade* SkillUpgrade(const Records<UserSkillStaticData>& skills, UserSkillType type) {
  const auto skill = FindBy(skills, &UserSkillStaticData::Type, type);
  return skill ? skill->CurrentUpgradeLevel() : nullptr;
}

std::optional<int> ColorGemScore(const Gem& gem, const ScoreRules& rules) {
  const auto skill = FindBy(rules.Skills, &UserSkillStaticData::Type, StaticConsts::GetUserSkill(gem.Type));
  const auto personality = FindBy(rules.Girl.GemUpgrades, &GirlUpgrade::UpgradeType, gem.Type);
  // A missing record means no score at all, while a missing upgrade level below only means no
  // bonus.
  if (!skill || !personality) return std::nullopt;

  const int base = BaseScore(gem, rules);
  // Base 20 with a plain compliment gives 40. A skill of 50 percent, a ScoreFactor of 1.5 and a
  // passion of 25 percent at level 2 add 10 each, which makes 70.
  int score = base * ComplimentMultiplier(rules);
  if (const UserSkillUpgrade* upgrade = skill->CurrentUpgradeLevel())
    score += ShareOf(base, upgrade->ScoreMultiplyer / PERCENT);
  if (const Upgrade* upgrade =
          FindBy(personality->Upgrades, &Upgrade::UpgradeLevel, personality->CurrentUpgradeLevel))
    score += ShareOf(base, upgrade->ScoreFactor - 1);
  return score + PassionBonus(base, rules);
}

int PickUpScore(const Gem& gem, const ScoreRules& rules) {
  const int base = BaseScore(gem, rules);
  const UserSkillUpgrade* flirt = SkillUpgrade(rules.Skills, UserSkillType::Flirt);
  // ExtraModifier is a percent here, but a number of levels in PassionLimit.
  const int flirtBonus = flirt ? TruncateToInt(flirt->ExtraModifier * static_cast<float>(base) / PERCENT) : 0;
  return base + flirtBonus + PassionBonus(base, rules);
}

int RainbowGemScore(const Gem& gem, const ScoreRules& rules) {
  const int base = BaseScore(gem, rules);
  return base + PassionBonus(base, rules);
}

std::optional<float> PassionPercent(const Records<UserSkillStaticData>& skills) {
  // SkillUpgrade returns null both without the skill and before its first upgrade. This test tells
  // them apart: the first gives none, the second the default percent.
  if (!FindBy(skills, &UserSkillStaticData::Type, UserSkillType::Passion)) return std::nullopt;
  const UserSkillUpgrade* passion = SkillUpgrade(skills, UserSkillType::Passion);
  return passion ? passion->ScoreMultiplyer : StaticConsts::PASSION_DEFAULT_SCORE_MODIFIER;
}

int PassionLimit(int defaultLevelLimit, const Records<UserSkillStaticData>& skills) {
  const UserSkillUpgrade* passion = SkillUpgrade(skills, UserSkillType::Passion);
  return defaultLevelLimit + (passion ? TruncateToInt(passion->ExtraModifier) : 0);
}

bool CanRaisePassion(const PassionLevel& level, int progress, int defaultLevelLimit,
                     const Records<UserSkillStaticData>& skills) {
  // The limit itself still counts: with a limit of 5, hearts count at level 5 but not at 6.
  return progress < level.ToNextLevel && level.Level <= PassionLimit(defaultLevelLimit, skills);
}

}  // namespace velmora
