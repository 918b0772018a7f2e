/*
 * Starts a triggered tutorial stage some time after its node is created or enabled, as Type
 * decides, and keeps the UI locked in between. The lock is given up when the delay is over or on
 * destruction.
 */
#include "map/tutorial/UITutorialTriggerActivator.h"

#include "engine/templates/Fields.h"
#include "map/tutorial/TutorialManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {

void UITutorialTriggerActivator::Describe(Fields& fields) {
  fields.Optional("stage", stageToActivate);
  fields.Optional("type", Type);
  fields.Optional("delay", delay);
}

void UITutorialTriggerActivator::OnCreate() {
  if (Type == ActivationTriggerType::OnCreate) ActivateAfterDelay();
}

void UITutorialTriggerActivator::OnEnable() {
  if (Type == ActivationTriggerType::OnEnable) ActivateAfterDelay();
}

void UITutorialTriggerActivator::OnDestroy() {
  // Destroyed during the delay, it has to release the lock itself, since the killed call no longer
  // will.
  pendingCall.Kill();
  Unblock();
}

void UITutorialTriggerActivator::ActivateAfterDelay() {
  blocked = UIManager::Instance();
  blocked->LockUI(true);
  pendingCall.Kill();
  pendingCall = tween::After(delay, this, [this] {
    Unblock();
    Activate();
  });
  pendingCall.InRealTime();
}

void UITutorialTriggerActivator::Unblock() {
  if (const Ref<UIManager> ui = std::exchange(blocked, {})) ui->LockUI(false);
}

void UITutorialTriggerActivator::Activate() { Tutorials().StartNextTriggeredTutorialStage(stageToActivate); }

}  // namespace velmora
