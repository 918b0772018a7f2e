#pragma once

#include "localserver/content/Sheets.h"
#include "localserver/game/Progress.h"

namespace velmora::localserver {

/// The 99 rivals of a puzzle event's round as they stand at that moment. They follow from the seed, so
/// nothing of them is saved, and their scores only ever rise.
std::vector<SRIProfilePuzzleEventBot> Rivals(const LeagueRules& rules, int seed, const Round& round,
                                             Moment now);

/// A tie goes to the player, as it does in the client's table.
int PlaceAmong(const std::vector<SRIProfilePuzzleEventBot>& rivals, int score);

}  // namespace velmora::localserver
