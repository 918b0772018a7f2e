/*
 * Switches a zone's income between countdown and reward button, and plays the coin's flight when
 * the income is collected. A tap runs the zone's handler and then GetSoftAnim, which blocks
 * further flights through canTap until EndSoftAnim has put everything back. The Mall's button
 * calls its handler and nothing else.
 */
#include "map/town/Profit.h"

#include "core/data/ZoneRecords.h"
#include "engine/base/Format.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/town/ProfitTimer.h"

namespace velmora {
namespace {

constexpr float COIN_RISE = 100;
constexpr float COIN_SECONDS = 1;
constexpr float FADE_SECONDS = 0.25f;

}  // namespace

void Profit::Describe(Fields& fields) {
  fields.Required("profitTimer", profitTimer);
  fields.Required("rewardButton", rewardButton);
  fields.Required("coinIcon", coinIcon);
  fields.Required("revenueLabel", revenueLabel);
  fields.Required("bubble", bubble);
}

void Profit::Init(const ZoneStaticData& zone, Callback<Profit&> onCollect) {
  rewardButton->OnClick.Clear();
  if (zone.Id == ZoneType::Mall) {
    rewardButton->OnClick.Add(this, [this, onCollect] { onCollect(*this); });
    return;
  }
  revenueValue = zone.Revenue;
  rewardButton->OnClick.Add(this, [this, onCollect] {
    OnRewardClick.Raise(*this);
    // The handler has to run before the flight starts: Zone::Collect gives up when CanTap is
    // false, and GetSoftAnim makes it so.
    onCollect(*this);
    GetSoftAnim();
  });
}

void Profit::StartProfitTimer(int seconds) { profitTimer->StartTimer(seconds); }

Event<>& Profit::OnTimerComplete() { return profitTimer->OnTimerComplete; }

void Profit::SetActive(bool isActive, ProfitType part) {
  if (part == ProfitType::REWARD) {
    rewardButton->SetActive(isActive);
  } else {
    profitTimer->SetActive(isActive);
  }
}

void Profit::GetSoftAnim() {
  // A second run in mid-flight would also store the moving coin's position as its start.
  if (!std::exchange(canTap, false)) return;
  Node& coin = coinIcon->GetNode();
  coinStartPos = coin.LocalPosition();
  revenueLabel->SetText(Format("+{0}", revenueValue));
  revenueLabel->SetActive(true);
  // The coin rises for 1 second; its own fade is put in at 1 - 0.25 = 0.75, so that both end
  // together.
  getSoftTween = tween::Sequence(*this)
                     .Append(tween::MoveLocal(coin, coinStartPos + Vec2{0, COIN_RISE}, COIN_SECONDS))
                     .Join(tween::Fade(*bubble, 0, FADE_SECONDS))
                     .Insert(COIN_SECONDS - FADE_SECONDS, tween::Fade(*coinIcon, 0, FADE_SECONDS))
                     .OnComplete(this, &Profit::EndSoftAnim);
}

void Profit::EndSoftAnim() {
  revenueLabel->SetActive(false);
  bubble->color = coinIcon->color = Color();
  coinIcon->GetNode().SetLocalPosition(coinStartPos);
  SetActive(false, ProfitType::REWARD);
  SetActive(true, ProfitType::TIMER);
  // This comes before the event because Zone::FollowProfile, which listens to it, does nothing
  // while CanTap is false. That handler may then replace the countdown shown above with the
  // button.
  canTap = true;
  getSoftTween = {};
  OnCoinFlown.Raise();
}

void Profit::OnFocus(bool hasFocus) { hasFocus ? getSoftTween.Play() : getSoftTween.Pause(); }

}  // namespace velmora
