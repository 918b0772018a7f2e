#pragma once

namespace velmora {

/// Lets templates use the components of events/. Call it once for each engine.
void RegisterEventsComponents();

}  // namespace velmora
