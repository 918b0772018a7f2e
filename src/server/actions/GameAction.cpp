#include "server/actions/GameAction.h"

#include "server/transport/QueueResolver.h"

namespace velmora {

void NewServerManager::ApplyDiff(std::optional<SRIProfile> diff) {
  // The server has not heard of quest progress that is still in the queue, so its list would take that
  // progress back, and the reply to the report would not restore it.
  if (diff && queueResolver->IsWaiting(ActionPath(ServerUpdateQuestGoalRequestData::ACTION))) {
    diff->player_quest.reset();
  }
  // Nor has it heard of a refill that is still on its way. Its energy would take the refill back, and the
  // refill would be offered, and paid for, again.
  if (diff && queueResolver->IsLater(ActionPath(REFILL_ENERGY_ACTION))) {
    diff->current_energy.reset();
    diff->energy_update_next_time.reset();
  }
  StaticData::Data().ParseServerProfileData(diff);
  // A later action that ignores its reply's profile may have changed a balance that this one has just put
  // back, so the whole profile is fetched again once the queue is through.
  if (diff && queueResolver && queueResolver->HasLaterRequests()) queueResolver->SyncWhenDone();
}

template PendingAction NewServerManager::Perform(GameAction<ServerVoidResponse>);

}  // namespace velmora
