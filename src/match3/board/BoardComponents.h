#pragma once

namespace velmora {

/// Lets templates use the board, its gems and the visual effects.
void RegisterBoard();

}  // namespace velmora
