#include "events/ads/UIAdsNotification.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"

namespace velmora {

void UIAdsNotification::Describe(Fields& fields) { fields.Required("timeText", timeText); }

void UIAdsNotification::Initialize() {
  const StaticData& data = StaticData::Data();
  SetActive(data.Consts.InterstitialAds && !data.Profile.InterstitialIsDisabled);
  StartTimer();
}

void UIAdsNotification::StartTimer() {
  if (!GetNode().IsActiveInScene()) return StopTimer();
  if (!_timer.IsRunning()) _timer = StartRoutine(CountDown());
}

Routine UIAdsNotification::CountDown() {
  using namespace std::chrono;
  while (true) {
    const ProfileStaticData& profile = StaticData::Data().Profile;
    const milliseconds left = profile.AllowInterstitialAfterDatetime - profile.UtcNow();
    if (left <= 0ms) break;
    const hh_mm_ss time(left % days(1));
    timeText->SetText(
        Format("{0:D2}:{1:D2}:{2:D2}", time.hours().count(), time.minutes().count(), time.seconds().count()));
    co_await Seconds(1);
  }
  timeText->SetText(Locale::Get("sale_ads_notification_2"));
}

}  // namespace velmora
