/*
 * Decides from the constants and the profile whether the badge shows, then rewrites its text once
 * a second in a routine until the allowed moment has come.
 */
#include "events/ads/UIAdsNotification.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {

void UIAdsNotification::Describe(Fields& fields) { fields.Required("timeText", timeText); }

void UIAdsNotification::Initialize() {
  const StaticData& data = StaticData::Data();
  SetActive(data.Consts.InterstitialAds && !data.Profile.InterstitialIsDisabled);
  StartTimer();
}

void UIAdsNotification::StartTimer() {
  // Initialize sets the visibility first, so a badge it has just hidden ends up here without a
  // routine.
  if (!GetNode().IsActiveInScene()) return StopTimer();
  if (!_timer.IsRunning()) _timer = StartRoutine(CountDown());
}

Routine UIAdsNotification::CountDown() {
  using namespace std::chrono;
  while (true) {
    // Fetched anew on each pass, so a changed date counts from the next second on.
    const ProfileStaticData& profile = StaticData::Data().Profile;
    const milliseconds left = profile.AllowInterstitialAfterDatetime - profile.UtcNow();
    if (left <= 0ms) break;
    // Whole days are left out.
    timeText->SetText(CountdownText(static_cast<int>(duration_cast<seconds>(left % days(1)).count())));
    co_await Seconds(1);
  }
  timeText->SetText(Locale::Get("sale_ads_notification_2"));
}

}  // namespace velmora
