#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "map/MapComponents.h"

namespace velmora {

/// This area answers Map, Quests, Activity and Tutorial of `Areas()`.
void WireMap() { RegisterMapComponents(); }

}  // namespace velmora
