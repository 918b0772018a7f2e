/*
 * Keeps the call table in `Service`, so that wiring and callers share one object.
 */
#include "core/Areas.h"

#include "engine/base/Service.h"

namespace velmora {

AreaCalls& Areas() { return Service<AreaCalls>(); }

}  // namespace velmora
