/*
 * Shows the rating popup to a player with enough wins, then switches the offer off and reports it
 * to analytics.
 */
#include "ui/feedback/RateUs.h"

#include "core/data/StaticData.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora::RateUs {

void Check() {
  constexpr int WINS_COUNT = 5;
  const ProfileStaticData& profile = StaticData::Data().Profile;
  // Four wins return here; five go on.
  if (!profile.AllowShowRateUs || profile.MatchWinCount < WINS_COUNT) return;
  Popups().ShowPopup(UIpopupType::RateUsPopup);
  Server().ChangeShowRateUs(false);
  Server().SendEvent(AnalyticShowRateMeData{});
}

}  // namespace velmora::RateUs
