#pragma once

#include <optional>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace velmora {

class Text;

/// A label that counts whole seconds down on the game's clock, and makes up for the time that the application
/// spends paused.
class ProfitTimer : public Component {
 public:
  /// Even a countdown of 0 completes only in its first frame.
  void StartTimer(int seconds);

  void Describe(Fields& fields) override;

  Event<> OnTimerComplete;

 private:
  void OnEnable() override { Show(); }
  void OnFrame() override;
  void OnPause(bool isPaused) override;
  int SecondsLeft() const;
  void Show();

  Ref<Text> timerText;
  int timerMaxValue = 0;
  double startTime = 0;
  bool isTick = false;
  /// The device's clock when the application was paused, for as long as it is.
  std::optional<double> lastOpenDate;
  std::optional<int> shownSeconds;
};

}  // namespace velmora
