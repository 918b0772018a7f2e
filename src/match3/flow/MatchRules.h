// What a match is played for and with: goals, moves, gem sets and prices, as plain functions of records.
#pragma once

#include <optional>

#include "core/data/Match3Data.h"
#include "core/data/Prices.h"
#include "core/data/SettingKeys.h"

namespace velmora {

class RandomSource;
struct GirlStaticData;
struct ItemStaticData;
struct StaticData;

/// The girl in whose name the dungeon's levels are played.
inline constexpr int DUNGEON_GIRL_ID = 10;

/// The score that her next date or super date asks for. None when she has no date of that level.
std::optional<int> DateGoal(const StaticData& data, const GirlStaticData& girl, MatchGameMode mode);
/// The feathers that a level asks for; every failure lowers it.
int DungeonGoal(const DungeonEventInfo& event, const DungeonEventLevel& level);
/// With the Moves skill.
int StartingMoves(const StaticData& data);

/// Copies of the gems that a date draws from, without power-ups: the two that she likes and dislikes, hearts
/// and one other colour. In a super date that colour takes the hearts' share.
Records<Gem> DateGems(const StaticData& data, const GirlStaticData& girl, MatchGameMode mode,
                      RandomSource& random);
/// The gems that give and take a move, for those matches that have them.
Records<Gem> ExtraMoveGems(const StaticData& data, MatchGameMode mode);
Records<Gem> DungeonGems(const StaticData& data);

bool IsPowerUpUsable(const ItemStaticData& item, MatchGameMode mode);
/// The points that a power-up's tooltip promises, with the bonus of the Flirt skill.
float PowerUpPoints(const ItemStaticData& item, const UserSkillStaticData& flirt);

}  // namespace velmora
