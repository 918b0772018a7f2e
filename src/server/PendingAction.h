#pragma once

#include <memory>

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

  /// For whoever carries the request out.
  void Fail(bool isOutcomeUnknown = false) const;

 private:
  struct State {
    bool hasFailed = false;
    bool isOutcomeUnknown = false;
    Callback<bool> notice;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace velmora
