#pragma once

#include <map>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace velmora {

/// A stage as a component, which announces its start and its end.
class DialogStage : public Component {
 public:
  void StartStage() { OnStartStage.Raise(*this); }
  void EndStage() { OnEndStage.Raise(*this); }

  Event<DialogStage&> OnStartStage;
  Event<DialogStage&> OnEndStage;
};

/// A holder of such stages. It has no flow of its own: `DialogGameplayManager` is what runs dialogs.
class Dialog : public Component {
 public:
  void StartDialog() {}
  void NextStage() {}

  std::map<int, Ref<DialogStage>> Stages;
  Ref<DialogStage> CurrentStage;
};

}  // namespace velmora
