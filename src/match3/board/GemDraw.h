// The weighted draw of a new gem from a match's gem set.
#pragma once

#include "core/data/BoardRecords.h"

namespace velmora {

/// What narrows the draw for one cell.
struct DrawRules {
  bool WithTurnGems = true;
  bool WithPointPickUps = true;
  /// Those that lie on the board already, as flags.
  PowerUpType PowerUpsOnField = PowerUpType::None;
  /// How much more likely the Flirt skill makes a point pick-up.
  float FlirtPercent = 0;
};

/// 0 for a gem that may not be drawn.
int DrawWeight(const Gem& gem, const DrawRules& rules);
int TotalDrawWeight(const Records<Gem>& gems, const DrawRules& rules);
/// The gem for a roll from 0 up to the total weight; null when that is 0.
std::shared_ptr<Gem> GemForRoll(const Records<Gem>& gems, const DrawRules& rules, int roll);

}  // namespace velmora
