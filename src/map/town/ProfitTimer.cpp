/*
 * Derives the seconds left from a start time instead of counting frames, and rewrites the label
 * only when the number changes.
 */
#include "map/town/ProfitTimer.h"

#include "core/util/Numbers.h"
#include "core/util/TimeUtil.h"
#include "engine/base/Time.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"

namespace velmora {

void ProfitTimer::Describe(Fields& fields) { fields.Required("timerText", timerText); }

void ProfitTimer::StartTimer(int seconds) {
  timerMaxValue = seconds;
  isTick = true;
  // Cut to a whole second, so the label changes on the clock's full seconds: 10 seconds started at
  // 12.7 end at 22.
  startTime = std::trunc(Time().now);
  Show();
}

int ProfitTimer::SecondsLeft() const { return timerMaxValue - TruncateToInt(Time().now - startTime); }

void ProfitTimer::OnFrame() {
  if (!isTick) return;
  if (SecondsLeft() > 0) {
    Show();
  } else {
    // Cleared before the event, so that a listener may start the timer again.
    isTick = false;
    OnTimerComplete.Raise();
  }
}

void ProfitTimer::OnPause(bool isPaused) {
  if (isPaused) {
    lastOpenDate = Time().utcNow();
  } else if (const std::optional<double> pausedAt = std::exchange(lastOpenDate, {})) {
    // An earlier start means more time elapsed: 30 seconds of pause take 30 off the countdown.
    startTime -= Time().utcNow() - *pausedAt;
  }
}

void ProfitTimer::Show() {
  const int secondsLeft = std::max(SecondsLeft(), 0);
  if (std::exchange(shownSeconds, secondsLeft) == secondsLeft) return;
  timerText->SetText(TimeSpanUtil::GetString(std::chrono::seconds(secondsLeft)));
}

}  // namespace velmora
