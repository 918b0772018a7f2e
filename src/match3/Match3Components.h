#pragma once

namespace velmora {

/// Lets templates use the components of match3/. Call it once for each engine.
void RegisterMatch3Components();

}  // namespace velmora
