#pragma once

#include "core/data/GirlRecords.h"

namespace velmora {

/// Her outfits as the strip shows them: the one she wears in the middle of the available ones, and the locked
/// ones to the left and the right of those in turn.
Records<GirlOutfitInfo> SortOutfits(const GirlStaticData& girl);

/// Where a strip of so many outfits starts, from 0 at its left end to 1.
float OutfitStripPosition(int count);

}  // namespace velmora
