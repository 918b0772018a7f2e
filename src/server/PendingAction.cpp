/*
 * Settles the outcome of a request and tells those who asked about it. Copies share one state, so
 * a notice added through one copy hears of a settlement made through another. Fail ends the action
 * itself, while Succeed leaves that to End, which does nothing as long as the outcome is open.
 */
#include "server/PendingAction.h"

namespace velmora {

void PendingAction::OnFailure(Callback<bool> notice) const {
  if (state->outcome == Outcome::Failed) return notice(state->isOutcomeUnknown);
  if (state->outcome == Outcome::Open) state->onFailure.push_back(std::move(notice));
}

void PendingAction::OnSuccess(Callback<> notice) const {
  if (state->outcome == Outcome::Succeeded) return notice();
  if (state->outcome == Outcome::Open) state->onSuccess.push_back(std::move(notice));
}

void PendingAction::OnEnded(Callback<> notice) const {
  if (state->isEnded) return notice();
  state->onEnded.push_back(std::move(notice));
}

void PendingAction::Fail(bool isOutcomeUnknown) const {
  if (state->outcome == Outcome::Succeeded) return;
  state->isOutcomeUnknown = state->isOutcomeUnknown || isOutcomeUnknown;
  state->outcome = Outcome::Failed;
  state->onSuccess.clear();
  // Taking the list out first leaves an empty one behind, so a second Fail, or a notice that calls
  // back in, repeats nothing.
  for (const Callback<bool>& notice : std::exchange(state->onFailure, {})) notice(state->isOutcomeUnknown);
  End();
}

void PendingAction::Succeed() const {
  if (state->outcome != Outcome::Open) return;
  state->outcome = Outcome::Succeeded;
  state->onFailure.clear();
  for (const Callback<>& notice : std::exchange(state->onSuccess, {})) notice();
}

void PendingAction::End() const {
  if (state->outcome == Outcome::Open || state->isEnded) return;
  state->isEnded = true;
  for (const Callback<>& notice : std::exchange(state->onEnded, {})) notice();
}

}  // namespace velmora
