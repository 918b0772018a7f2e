/*
 * Tells whether a calendar reward can be claimed, and runs the calendar button with its countdown.
 * Init loads the seconds that are left, and each UpdateTimer call takes one off, so the caller
 * sets the pace.
 */
#include "events/calendar/UICalendar.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {

bool IsDailyRewardReady() {
  const StaticData& data = StaticData::Data();
  return data.Profile.IsCalendarAvaliable &&
         FindBy(data.DailyRewards, &DailyRewardInfo::State, DailyRewardState::ReadyForClaim);
}

void UICalendar::Describe(Fields& fields) {
  fields.Required("timer", timer);
  fields.Required("mainButton", mainButton);
}

// The label reads "claim" by its key in the template, and so follows the language.
void UICalendar::Init(Callback<> onClick) {
  timerValue = StaticData::Data().Profile.TimeToNextCalendarReward;
  // Cleared first, so that a second Init replaces the handler instead of adding another.
  mainButton->OnClick.Clear();
  mainButton->OnClick.Add(std::move(onClick));
}

void UICalendar::UpdateTimer() {
  --timerValue;
  // From 2, the first call shows one second and the next reaches 0 and shows "claim", as do all
  // later ones.
  timer->SetText(timerValue > 0 ? CountdownText(timerValue) : Locale::Get("claim"));
}

}  // namespace velmora
