#include "server/PendingAction.h"

namespace velmora {

void PendingAction::OnFailure(Callback<bool> notice) const {
  if (state->hasFailed) {
    notice(state->isOutcomeUnknown);
  } else {
    state->notice = std::move(notice);
  }
}

void PendingAction::Fail(bool isOutcomeUnknown) const {
  state->isOutcomeUnknown = state->isOutcomeUnknown || isOutcomeUnknown;
  state->hasFailed = true;
  std::exchange(state->notice, {})(state->isOutcomeUnknown);
}

}  // namespace velmora
