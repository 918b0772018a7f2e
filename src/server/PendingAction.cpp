#include "server/PendingAction.h"

namespace velmora {

void PendingAction::OnFailure(Callback<> notice) const {
  if (state->hasFailed) {
    notice();
  } else {
    state->notice = std::move(notice);
  }
}

void PendingAction::Fail() const {
  state->hasFailed = true;
  std::exchange(state->notice, {})();
}

}  // namespace velmora
