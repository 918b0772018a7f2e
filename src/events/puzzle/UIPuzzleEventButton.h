#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;

/// The hub's button for the puzzle event.
class UIPuzzleEventButton : public Component {
 public:
  /// A tap tells `onClick` whether the player's place differs from the one that the ticker stored last.
  void Init(Callback<bool> onClick);
  void ShowNotification();

  void Describe(Fields& fields) override;

 private:
  void OnClick();

  Ref<Button> button;
  Ref<Node> notifyBadge;
  Callback<bool> callback;
};

}  // namespace velmora
