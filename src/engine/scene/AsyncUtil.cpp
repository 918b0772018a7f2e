/*
 * Runs routines on a component, with an optional callback at the end. Calls that name no component
 * go to one shared host, which is created on first use and registers itself as a service.
 */
#include "engine/scene/AsyncUtil.h"

#include "engine/base/Service.h"
#include "engine/scene/Scene.h"

namespace velmora {
namespace {

struct RegisteredHost {
  Ref<AsyncTool> component;
};

// The parameters are taken by value, so the coroutine keeps its own `action` across the wait.
Routine CallAfter(Callback<> action, float delay) {
  co_await Seconds(delay);
  action();
}

}  // namespace

void AsyncTool::OnCreate() {
  Ref<AsyncTool>& registered = Service<RegisteredHost>().component;
  // Only one host is registered; a second one removes itself and leaves the first in place.
  if (registered) {
    RemoveFromNode();
  } else {
    registered = this;
  }
}

AsyncTool& AsyncTool::ValidateComponent() {
  const Ref<AsyncTool>& registered = Service<RegisteredHost>().component;
  // `registered` refers to the service's own field, so it sees the host that `OnCreate` stores
  // there while the component is added.
  if (!registered) Scene::Current().Root().AddChild("Async Surogate").Add<AsyncTool>();
  return *registered;
}

RoutineHandle AsyncTool::ExecuteAsync(Routine func, Callback<> onComplete) {
  return ExecuteAsync(std::move(func), ValidateComponent(), std::move(onComplete));
}

RoutineHandle AsyncTool::ExecuteAsync(Routine func, Component& go, Callback<> onComplete) {
  // Without a callback the routine is started as it is, so `Execute` can call `onComplete`
  // unchecked.
  return go.StartRoutine(onComplete ? Execute(std::move(func), std::move(onComplete)) : std::move(func));
}

Routine AsyncTool::Execute(Routine func, Callback<> onComplete) {
  co_await std::move(func);
  onComplete();
}

RoutineHandle AsyncUtil::Execute(Routine func, Callback<> onComplete) {
  return AsyncTool::ExecuteAsync(std::move(func), std::move(onComplete));
}

RoutineHandle AsyncUtil::Execute(Routine func, Component& go, Callback<> onComplete) {
  return AsyncTool::ExecuteAsync(std::move(func), go, std::move(onComplete));
}

RoutineHandle AsyncUtil::DelayerCall(Callback<> func, float delay) {
  return Execute(CallAfter(std::move(func), delay));
}

}  // namespace velmora
