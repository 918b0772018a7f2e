#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class Text;

/// The line of the event's popups that says how long it has left. Once it is over, the line is hidden.
class UIPuzzleEventTimer : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override { UpdateTimer(); }
  void OnFrame() override { UpdateTimer(); }
  void UpdateTimer();

  /// The text with its ornaments.
  Ref<Node> timerPlate;
  Ref<Text> timerText;
};

}  // namespace velmora
