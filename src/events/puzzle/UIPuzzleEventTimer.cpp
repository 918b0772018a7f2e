#include "events/puzzle/UIPuzzleEventTimer.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/util/TimeUtil.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"

namespace velmora {

void UIPuzzleEventTimer::Describe(Fields& fields) {
  fields.Required("timerPlate", timerPlate);
  fields.Required("timerText", timerText);
}

void UIPuzzleEventTimer::UpdateTimer() {
  const int seconds = StaticData::Data().Profile.PuzzleEventData.UTCEndTime - DateDimeUtil::UnixNow();
  const std::chrono::hh_mm_ss left(std::chrono::seconds(std::max(seconds, 0)));
  timerPlate->SetActive(seconds >= 0);
  timerText->SetText(Locale::Get("expires_in_title_with_hours", left.hours().count(), left.minutes().count(),
                                 left.seconds().count()));
}

}  // namespace velmora
