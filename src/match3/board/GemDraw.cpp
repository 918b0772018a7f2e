/*
 * Draws a gem by weight, with the same DrawWeight behind the total and the pick, so both must get
 * the same rules.
 */
#include "match3/board/GemDraw.h"

#include "core/util/Numbers.h"
#include "match3/board/GemKinds.h"

namespace velmora {

int DrawWeight(const Gem& gem, const DrawRules& rules) {
  if (IsTurnGem(gem.Type) && !rules.WithTurnGems) return 0;
  if (!IsPointPickUp(gem.Type)) return gem.Weight;
  const bool isOnField = (rules.PowerUpsOnField & PowerUpOf(gem.Type)) != PowerUpType::None;
  if (isOnField || !rules.WithPointPickUps) return 0;
  // A weight of 10 at 25 percent gains 2.5, cut to 2, and gives 12.
  return gem.Weight + TruncateToInt(rules.FlirtPercent * static_cast<float>(gem.Weight) / 100);
}

int TotalDrawWeight(const Records<Gem>& gems, const DrawRules& rules) {
  int total = 0;
  for (const auto& gem : gems) total += DrawWeight(*gem, rules);
  return total;
}

std::shared_ptr<Gem> GemForRoll(const Records<Gem>& gems, const DrawRules& rules, int roll) {
  int total = 0;
  for (const auto& gem : gems) {
    total += DrawWeight(*gem, rules);
    // For weights 5, 0 and 3, roll 4 gives the first gem and roll 5 the third.
    if (total > roll) return gem;
  }
  return nullptr;
}

}  // namespace velmora
