#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

/// The hidden host of the routines that have to outlive whoever starts them. A second one removes itself.
class AsyncTool : public Component {
 public:
  /// Makes sure that the host exists.
  static AsyncTool& ValidateComponent();
  static RoutineHandle ExecuteAsync(Routine func, Callback<> onComplete = {});
  static RoutineHandle ExecuteAsync(Routine func, Component& go, Callback<> onComplete = {});
  /// `func`, then `onComplete` in the same frame as its last step. One that fails never completes.
  static Routine Execute(Routine func, Callback<> onComplete);

 private:
  void OnCreate() override;
};

namespace AsyncUtil {

/// Runs a routine on the shared host, which lives for the whole run. So must whatever the routine refers to.
RoutineHandle Execute(Routine func, Callback<> onComplete = {});
/// Runs it on `go`, and so only until that is deactivated or destroyed.
RoutineHandle Execute(Routine func, Component& go, Callback<> onComplete = {});
/// Calls `func` after `delay` seconds of game time, and never within this call.
RoutineHandle DelayerCall(Callback<> func, float delay);

}  // namespace AsyncUtil
}  // namespace velmora
