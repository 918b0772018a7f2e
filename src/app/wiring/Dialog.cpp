#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "dialog/DialogComponents.h"

namespace velmora {

/// This area answers Dialog of `Areas()`.
void WireDialog() { RegisterDialogComponents(); }

}  // namespace velmora
