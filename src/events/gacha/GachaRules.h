// What the gacha's prizes are, and which of them the player has.
#pragma once

#include "core/data/StaticData.h"

namespace velmora {

/// The prizes of one kind that are shown to players, in the table's order.
Records<GatchaRewardInfo> PrizesOf(const StaticData& data, GatchaRewardType type);

/// The first girl who has this outfit, or null.
std::shared_ptr<GirlStaticData> WearerOfOutfit(const StaticData& data, int outfitId);

/// Items can be won again and again, so they never count as owned.
bool IsPrizeOwned(const StaticData& data, const GatchaRewardInfo& prize);

/// What a tap on the prize tells: one text, one for each message that carries a photo, or none for a prize
/// that names no record.
std::vector<std::string> DescribePrize(const StaticData& data, const GatchaRewardInfo& prize);

}  // namespace velmora
