#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class Text;

/// A badge that counts down to the moment from which interstitial adverts may be shown again.
class UIAdsNotification : public Component {
 public:
  /// Hides it for a player who gets no such adverts.
  void Initialize();
  void StopTimer() { _timer.Stop(); }

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override { StopTimer(); }
  void OnFocus(bool hasFocus) override { hasFocus ? StartTimer() : StopTimer(); }
  void StartTimer();
  Routine CountDown();

  Ref<Text> timeText;
  RoutineHandle _timer;
};

}  // namespace velmora
