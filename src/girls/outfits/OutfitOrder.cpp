/*
 * Orders a girl's outfits for the strip and works out where its scrolling starts.
 */
#include "girls/outfits/OutfitOrder.h"

#include <algorithm>

namespace velmora {

Records<GirlOutfitInfo> SortOutfits(const GirlStaticData& girl) {
  Records<GirlOutfitInfo> strip;
  Records<GirlOutfitInfo> locked;
  for (const auto& outfit : girl.Outfits) (outfit->IsAvailable ? strip : locked).push_back(outfit);

  const auto worn = std::ranges::find(strip, girl.WornOutfitType(), &GirlOutfitInfo::Type);
  if (worn != strip.end()) {
    // With A, B, C and D available and D worn, index 1 is the middle and the result is A, D, C, B.
    // An empty strip has no worn outfit, so the subtraction cannot wrap.
    auto& middle = strip[(strip.size() - 1) / 2];
    if (middle->Type != girl.WornOutfitType()) middle.swap(*worn);
  }

  // Locked X, Y and Z around A and B give Z, X, A, B, Y.
  for (size_t i = 0; i < locked.size(); ++i)
    strip.insert(i % 2 == 0 ? strip.begin() : strip.end(), locked[i]);
  return strip;
}

float OutfitStripPosition(int count) {
  if (count == 0 || count % 2 == 1) return 0.5f;
  // Four outfits give 0.25, and two give 0.
  return static_cast<float>(count / 2 - 1) / static_cast<float>(count);
}

}  // namespace velmora
