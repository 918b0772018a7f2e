#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Text;

/// Whether the calendar is switched on and has a day to claim.
bool IsDailyRewardReady();

/// The hub's calendar button, which shows only while a reward is ready.
class UICalendar : public Component {
 public:
  void Init(Callback<> onClick);
  void Refresh() { SetActive(IsDailyRewardReady()); }
  /// One second of the countdown to the next reward, for a screen that shows the button ahead of time.
  void UpdateTimer();

  void Describe(Fields& fields) override;

 private:
  Ref<Text> timer;
  Ref<Button> mainButton;
  int timerValue = 0;
};

}  // namespace velmora
