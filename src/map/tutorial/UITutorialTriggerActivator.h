#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "map/tutorial/TutorialTypes.h"

namespace velmora {

class UIManager;

enum class ActivationTriggerType { OnCreate = 0, OnEnable = 1 };

/// Lies on a screen or popup, and releases the stage that waits for it to appear. Input is blocked during its
/// delay.
class UITutorialTriggerActivator : public Component {
 public:
  void Activate();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void ActivateAfterDelay();
  void Unblock();

  /// `None` stands for any.
  TutorialStageType stageToActivate = TutorialStageType::None;
  ActivationTriggerType Type = ActivationTriggerType::OnEnable;
  float delay = 0;

  Tween pendingCall;
  /// Set while the input blocker is up on its behalf.
  Ref<UIManager> blocked;
};

}  // namespace velmora
