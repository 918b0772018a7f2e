#pragma once

namespace velmora {

/// Lets templates use the components of girls/. Call it once for each engine.
void RegisterGirlsComponents();

}  // namespace velmora
