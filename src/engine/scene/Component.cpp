/*
 * Takes a component through its life: Create, UpdateLive at each change of state, then End, with
 * flags that turn repeated calls into nothing. Removal is only queued here; the scene carries it
 * out in DestroyDoomed.
 */
#include "engine/scene/Component.h"

#include "engine/base/Callback.h"
#include "engine/base/Service.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace velmora {

void Component::SetActive(bool active) { node->SetActive(active); }
bool Component::IsActive() const { return node->IsActive(); }

void Component::SetEnabled(bool enabled) {
  // Before Attach has set the node, only the flag changes, and Attach's own UpdateLive takes it
  // into account.
  if (std::exchange(isEnabled, enabled) == enabled || !node) return;
  node->InvalidateLayout();
  UpdateLive();
}

void Component::RemoveFromNode() { Scene::Current().doomedComponents.push_back(this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (isEnded || !node->IsActiveInScene()) return {};
  hasRoutines = true;
  return Service<Scheduler>().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (std::exchange(hasRoutines, false)) Service<Scheduler>().StopAllOf(*this);
}

void Component::Create() {
  if (isCreated || isEnded || !node->IsActiveInScene()) return;
  isCreated = true;
  Guarded([this] { OnCreate(); });
}

void Component::UpdateLive() {
  const bool live = isCreated && isEnabled && !isEnded && node->IsActiveInScene();
  if (std::exchange(isLive, live) == live) return;
  // The flag keeps a component that is toggled repeatedly from being listed twice; RunFrameHooks
  // clears it on dropping the entry.
  if (live && wantsFrames && !std::exchange(isListedForFrames, true)) Scene::Current().framed.push_back(this);
  Guarded([&] { live ? OnEnable() : OnDisable(); });
}

void Component::End() {
  if (std::exchange(isEnded, true)) return;
  StopAllRoutines();
  // With isEnded set, this finds the component not live, so OnDisable comes before OnDestroy.
  UpdateLive();
  if (isCreated) Guarded([this] { OnDestroy(); });
}

}  // namespace velmora
