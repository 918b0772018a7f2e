#pragma once

#include <memory>
#include <vector>

#include "engine/base/Callback.h"

namespace velmora {

/// What a call to the server returns. Most callers drop it. One that has locked or hidden something until its
/// callback comes asks here to be told when that callback will never come:
///
///     Server().RollGatcha(1, false, {this, &Gacha::ShowPrizes}).OnFailure(this, &Gacha::Unlock);
class PendingAction {
 public:
  /// Runs once if the request cannot be written, is dropped, gets no usable reply or is refused; at once when
  /// that has happened already. A request that waits for the network has not failed. The notice may take
  /// whether the server may have carried it out all the same: its reply was lost, or could not be read. The
  /// profile is being fetched then, and tells.
  void OnFailure(Callback<bool> notice) const;
  template <class Owner, class Function>
  void OnFailure(Owner* owner, Function function) const {
    OnFailure(Callback<bool>{owner, std::move(function)});
  }
  /// Runs once the server has accepted the request, before its reply is applied; at once when it has been.
  void OnSuccess(Callback<> notice) const;
  /// Runs once the action is over either way: it failed, or its accepted reply has been applied in full,
  /// callback included; at once when it is over.
  void OnEnded(Callback<> notice) const;

  /// For whoever carries the request out. `End` follows `Succeed` once the reply has been applied.
  void Fail(bool isOutcomeUnknown = false) const;
  void Succeed() const;
  void End() const;

 private:
  enum class Outcome { Open, Failed, Succeeded };
  struct State {
    Outcome outcome = Outcome::Open;
    bool isOutcomeUnknown = false;
    bool isEnded = false;
    std::vector<Callback<bool>> onFailure;
    std::vector<Callback<>> onSuccess;
    std::vector<Callback<>> onEnded;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace velmora
