#pragma once

namespace velmora {

/// Lets templates use the components of core/, and `key` on a text. Call it once for each engine.
void RegisterCoreComponents();

}  // namespace velmora
