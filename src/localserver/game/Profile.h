#pragma once

#include "localserver/game/Player.h"

namespace velmora::localserver {

/// The whole profile as the client is told it. It also serves as every difference, since the client reads a
/// meaning into much of what a smaller one would leave out.
SRIProfile ProfileOf(const Player& player, int playerId);

}  // namespace velmora::localserver
