#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "events/EventsComponents.h"

namespace velmora {

/// This area answers MainMenu of `Areas()`.
void WireEvents() { RegisterEventsComponents(); }

}  // namespace velmora
