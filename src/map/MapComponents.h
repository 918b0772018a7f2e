#pragma once

namespace velmora {

/// Lets templates use the components of map/. Call it once for each engine.
void RegisterMapComponents();

}  // namespace velmora
