// The steps of StaticData::ParseServerProfileData that have files of their own. In all of them an entry whose
// id matches no record is skipped.
#pragma once

#include "core/data/StaticData.h"
#include "wire/ProfileRecords.h"

namespace velmora {

/// Makes every timed event inactive.
void ClearEvent(StaticData& data);
/// Makes this timed event the current one, and its item the only one that a timed event drops in the zones.
void ParsePlayerEventData(StaticData& data, int eventId, int endTime);
void ParsePlayerDailyRewards(StaticData& data, int dailyRewardNextDay, bool canGetDailyReward);
/// An absent record means that the event is over.
void ParsePuzzleEventData(StaticData& data, const std::optional<SRIProfilePuzzleEvent>& source);
void ParseDungeonEventData(StaticData& data, const IdMap<SRIProfileDungeonEvent>& sources);
void ParseBorrowGirlEvent(StaticData& data, const IdMap<SRIProfileBorrowGirlEvent>& sources);
/// Replaces the pending rewards.
void ParseRewards(StaticData& data, const IdMap<SRIProfileReward>& rewards);

/// Writes the player-state maps into the definitions, then refreshes the map and the main data.
void ParseServerDynamicData(StaticData& data, const SRIProfile& profile);
/// Its part for the girls' upgrades, facts, super dates, affections, outfits, state and gifts.
void ParseGirlProgress(StaticData& data, const SRIProfile& profile);
/// Before a whole profile: closes the facts, takes back the gifts and the items handed over for super dates
/// of each of these lists that the profile holds, so that only those that it names are the player's.
void ForgetUnlisted(StaticData& data, const SRIProfile& profile);

}  // namespace velmora
