// The families of gem types, and which chains leave a super gem.
#pragma once

#include "wire/Enums.h"

namespace velmora {

/// How a gem and its cell take part in the chain that is being dragged.
enum class GemState { None = 0, Touchable = 1, Untouchable = 2, Touched = 3 };

inline constexpr int MIN_CHAIN_LENGTH = 3;

constexpr bool IsColorGem(GemType type) { return type >= GemType::Red && type <= GemType::Purple; }
/// One of the four that a super gem can have.
constexpr bool IsPlainColor(GemColor color) { return color >= GemColor::Red && color <= GemColor::Purple; }
constexpr bool IsSuperGem(GemType type) {
  return type >= GemType::RemoveColumn && type <= GemType::RemoveBlock;
}
constexpr bool IsTurnGem(GemType type) {
  return type == GemType::AdditionalTurn || type == GemType::RemoveTurn;
}

/// The power-up that brings a gem on to the board; None for the gems that need none.
constexpr PowerUpType PowerUpOf(GemType type) {
  switch (type) {
    case GemType::PowerUp250Points: return PowerUpType::PowerUp250Points;
    case GemType::PowerUp500Points: return PowerUpType::PowerUp500Points;
    case GemType::PowerUp750Points: return PowerUpType::PowerUp750Points;
    case GemType::PowerUpRainbowGem: return PowerUpType::RainbowGem;
    case GemType::AdsPowerUp: return PowerUpType::AdsPowerUp;
    default: return PowerUpType::None;
  }
}

constexpr bool IsPointPickUp(GemType type) {
  return PowerUpOf(type) != PowerUpType::None && type != GemType::PowerUpRainbowGem;
}
/// A pick-up cannot be linked. It is collected when it reaches the bottom row.
constexpr bool IsPickUp(GemType type) { return IsTurnGem(type) || IsPointPickUp(type); }

/// None for a chain that is too short to leave one.
constexpr GemType SuperGemFor(int chainLength) {
  if (chainLength >= 12) return GemType::RemoveBlock;
  if (chainLength >= 9) return GemType::RemoveCross;
  if (chainLength >= 6) return GemType::RemoveColumn;
  return GemType::None;
}

}  // namespace velmora
