#include "server/actions/GameAction.h"

namespace velmora {

template PendingAction NewServerManager::Perform(GameAction<ServerVoidResponse>);

}  // namespace velmora
