/*
 * Recomputes the countdown on enabling and on each frame, so it keeps no time of its own.
 */
#include "events/puzzle/UIPuzzleEventTimer.h"

#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "events/puzzle/LeagueRules.h"

namespace velmora {

void UIPuzzleEventTimer::Describe(Fields& fields) {
  fields.Required("timerPlate", timerPlate);
  fields.Required("timerText", timerText);
}

void UIPuzzleEventTimer::UpdateTimer() {
  const int seconds = PuzzleEventSecondsLeft();
  // Hours are not split into days: 90061 seconds give 25, 1 and 1. Zero still shows the plate;
  // only negative values hide it.
  const std::chrono::hh_mm_ss left(std::chrono::seconds(std::max(seconds, 0)));
  timerPlate->SetActive(seconds >= 0);
  timerText->SetText(Locale::Get("expires_in_title_with_hours", left.hours().count(), left.minutes().count(),
                                 left.seconds().count()));
}

}  // namespace velmora
