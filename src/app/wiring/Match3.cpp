#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "match3/Match3Components.h"

namespace velmora {

/// This area answers Match of `Areas()`.
void WireMatch3() { RegisterMatch3Components(); }

}  // namespace velmora
