/*
 * Fetches the shared SessionState through the service lookup on each call.
 */
#include "core/data/Session.h"

#include "engine/base/Service.h"

namespace velmora {

SessionState& Session() { return Service<SessionState>(); }

}  // namespace velmora
