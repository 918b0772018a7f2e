/*
 * Translates gem and power-up types through three fixed switches that keep no state. Whatever has
 * no case of its own ends in the default, None or white, so a newly added enumerator falls there
 * silently until it is given a case.
 */
#include "core/data/StaticConsts.h"

namespace velmora {

UserSkillType StaticConsts::GetUserSkill(GemType gem) {
  switch (gem) {
    case GemType::Red: return UserSkillType::Red;
    case GemType::Green: return UserSkillType::Green;
    case GemType::Blue: return UserSkillType::Blue;
    case GemType::Purple: return UserSkillType::Purple;
    default: return UserSkillType::None;
  }
}

// The two enums are separate types, so the pairs are spelled out rather than cast by number.
GemType StaticConsts::PowerUpTypeToGemType(PowerUpType powerUp) {
  switch (powerUp) {
    case PowerUpType::PowerUp250Points: return GemType::PowerUp250Points;
    case PowerUpType::PowerUp500Points: return GemType::PowerUp500Points;
    case PowerUpType::PowerUp750Points: return GemType::PowerUp750Points;
    case PowerUpType::RainbowGem: return GemType::PowerUpRainbowGem;
    case PowerUpType::AdsPowerUp: return GemType::AdsPowerUp;
    default: return GemType::None;
  }
}

Color StaticConsts::GetSkillColor(GemType gem) {
  switch (gem) {
    case GemType::Red: return Color::Hex(0xED0017);
    case GemType::Green: return Color::Hex(0x00A41C);
    case GemType::Blue: return Color::Hex(0x0054D6);
    // Orange: full red with 164 of green and 28 of blue.
    case GemType::Purple: return Color::Hex(0xFFA41C);
    default: return Color::White();
  }
}

}  // namespace velmora
