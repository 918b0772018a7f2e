#pragma once

#include <string>

#include "match3/effects/VisualEffect.h"

namespace velmora {

/// Spawns an effect on a node of the board, at the size that the board has on this screen. Empty when there
/// is no such effect.
Ref<VisualEffect> SpawnOnBoard(const std::string& key, const Node& at, Color color = {}, float angle = 0);

/// The angle that makes an upright effect on one node point at another.
float AngleBetween(const Node& from, const Node& to);

}  // namespace velmora
