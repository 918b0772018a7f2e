/*
 * Sells or gives a roll, plays the box and reveals the prizes. A tap leads, through payment when
 * the roll is not free, to StartRoll, which creates `roll`, starts the box's timer and asks the
 * server. OnBoxOpened and OnRewards each record their part in `roll`, in whichever order they
 * come; the Reveal routine waits for both, adds the cards one by one and calls EndRoll. The
 * presence of `roll` means that a roll is under way, and code that reads it has to be stopped
 * before EndRoll clears it.
 */
#include "events/gacha/UIGatchaPopup.h"

#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "events/gacha/PrizeAnnouncement.h"
#include "events/gacha/UIGatchaRewardGroupElement.h"
#include "events/gacha/UIGatchaRewardItem.h"
#include "match3/effects/VisualEffectManager.h"
#include "server/NewServerManager.h"
#include "ui/shop/Payment.h"
#include "ui/widgets/UIMultyStateButton.h"

namespace velmora {
namespace {

using StaticConsts::ONE_TIME_GATCHA_ROLL_COST;
using StaticConsts::TEN_TIME_GATCHA_ROLL_COST;

constexpr int TEN_ROLLS = 10;
constexpr int SHOP_WEIGHT = 4;

// The box plays at half speed, so a wait of 2.5 s covers 1.25 s of its opening animation.
constexpr float OPENING_TIME = 2.5f;
constexpr float OPENING_TIME_SCALE = 0.5f;
constexpr float REWARD_FADE_TIME = 0.5f;
constexpr float REWARD_APPEARANCE_TIME = 0.2f;

constexpr const char* STARS = "gatcha_stars";
constexpr const char* LIGHTING = "gatcha_lighting";
constexpr Vec2 STARS_POSITION{0, 4};
constexpr Vec2 LIGHTING_POSITION{0, 3.5f};
constexpr Color YELLOW{1, 0.9215686f, 0.0156863f, 1};
constexpr Color WHITE{1, 1, 1, 1};

/// Its timer counts down to the free roll. Every profile replaces the record, so it is never kept.
std::shared_ptr<ZoneData> GatchaZone() {
  const auto* zone = PlayerData().ZonesData.Find(ZoneType::Mall);
  return zone ? *zone : nullptr;
}

// Without the zone's record no roll counts as free.
bool IsFreeRollReady() {
  const auto zone = GatchaZone();
  return zone && zone->ProfitTimer() <= 0;
}

void PayForRoll(int price, Callback<int> startRoll) {
  PayOrOfferShop({.Price = price,
                  .IsChargedByServer = true,
                  .ShopWeight = SHOP_WEIGHT,
                  .ShopOrder = UIBasePopup::DEFAULT_ORDER,
                  .Buy = std::move(startRoll)});
}

void RemoveEffect(const char* id) { VisualEffectManager::Instance().RemoveEffectByResId(id); }

// Both OnEnable and OnBoxOpened come here, so the old effect is removed first to keep to one at a
// time.
void SpawnLighting() {
  RemoveEffect(LIGHTING);
  VisualEffectManager::Instance().SpawnFX(LIGHTING, LIGHTING_POSITION, YELLOW);
}

}  // namespace

void UIGatchaPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("oneTimeOpenAdsButton", oneTimeOpenAdsButton);
  fields.Optional("oneTimeFreeButton", oneTimeFreeButton);
  fields.Required("oneTimeOpenStateButton", oneTimeOpenStateButton);
  fields.Required("tenTimesOpenStateButton", tenTimesOpenStateButton);
  fields.Required("giftBoxGraphic", giftBoxGraphic);
  fields.Required("rewardsBotTransform", rewardsBotTransform);
  fields.Required("groupTemplate", groupTemplate);
  fields.Required("rewardsMainTransform", rewardsMainTransform);
  fields.Required("rewardsTransform", rewardsTransform);
  fields.Required("itemTemplate", itemTemplate);
  fields.Required("thanksButton", thanksButton);
  fields.Required("singlePrizeSize", singlePrizeSize);
  fields.Required("tenPrizesSize", tenPrizesSize);
  fields.Required("singlePrizeScale", singlePrizeScale);
}

void UIGatchaPopup::OnInit() {
  Refresh();
  closeButton->OnClick.Add(this, &UIGatchaPopup::OnCloseButtonClick);
  tenTimesOpenStateButton->Init(
      {.Value = TEN_TIME_GATCHA_ROLL_COST, .Callback = {this, &UIGatchaPopup::OnTenTimesButtonClick}});
  thanksButton->OnClick.Add(this, &UIGatchaPopup::OnThanksButtonClick);
  rewardsMainTransform->SetActive(false);
  oneTimeOpenAdsButton->OnClick.Replace(this, &UIGatchaPopup::OnOneTimeButtonClick);
  oneTimeOpenStateButton->Init(
      {.Value = ONE_TIME_GATCHA_ROLL_COST, .Callback = {this, &UIGatchaPopup::OnOneTimeButtonClick}});
  if (oneTimeFreeButton) oneTimeFreeButton->OnClick.Replace(this, &UIGatchaPopup::Roll);
  giftBoxGraphic->SetActive(true);
  AddRewardGroups();
}

void UIGatchaPopup::AddRewardGroups() {
  using enum GatchaRewardType;
  for (const GatchaRewardType type : {Item, Girl, Photo, Outfit, Animation}) {
    if (!FindBy(StaticData::Data().GatchaRewards, &GatchaRewardInfo::Type, type)) continue;
    const auto group = Instantiate<UIGatchaRewardGroupElement>(groupTemplate, *rewardsBotTransform);
    group->Init(type);
    rewardGroupElements.push_back(group);
  }
}

// A free roll hides the paid button and brings up the ads button or the free one, depending on
// `IsShowAds`. Without the zone's record the buttons stay as they are.
void UIGatchaPopup::Refresh() {
  if (!GatchaZone()) return;
  const bool isFree = IsFreeRollReady();
  const bool showsAds = StaticData::Data().Consts.IsShowAds;
  oneTimeOpenStateButton->SetActive(!isFree);
  oneTimeOpenAdsButton->SetActive(isFree && showsAds);
  if (oneTimeFreeButton) oneTimeFreeButton->SetActive(isFree && !showsAds);
}

void UIGatchaPopup::OnEnable() {
  effects = VisualEffectManager::Instance();
  if (rewardsMainTransform->IsActive()) SpawnLighting();
  // A roll that is still set was cut off when the popup was hidden, or was started while the popup
  // was not live.
  if (roll) ResumeRoll();
}

void UIGatchaPopup::OnDisable() {
  lock.Release();
  // The effects are not part of the popup, and would shine on over whatever takes its place.
  if (!effects) return;
  effects->RemoveEffectByResId(STARS);
  effects->RemoveEffectByResId(LIGHTING);
}

void UIGatchaPopup::OnOneTimeButtonClick() {
  // Asked again at the tap, as the timer may have run out since the last Refresh; in that case
  // even the paid button rolls for free.
  if (IsFreeRollReady()) return Roll();
  PayForRoll(ONE_TIME_GATCHA_ROLL_COST, {this, &UIGatchaPopup::Roll});
}

void UIGatchaPopup::OnTenTimesButtonClick() {
  PayForRoll(TEN_TIME_GATCHA_ROLL_COST, {this, &UIGatchaPopup::RollTenTimes});
}

void UIGatchaPopup::OnThanksButtonClick() {
  rewardsMainTransform->SetActive(false);
  RemoveEffect(LIGHTING);
}

void UIGatchaPopup::OnCloseButtonClick() {
  RemoveEffect(LIGHTING);
  animationDelayedCall.Kill();
  OnCancel();
}

void UIGatchaPopup::Roll() { StartRoll(1, !IsFreeRollReady(), YELLOW); }

void UIGatchaPopup::RollTenTimes() { StartRoll(TEN_ROLLS, true, WHITE); }

void UIGatchaPopup::StartRoll(int count, bool isPaid, Color starColor) {
  // One roll at a time: a second start would overwrite `roll` while the first one's box and reply
  // are still on their way.
  if (roll) return;
  roll = RollUnderWay{.Count = count};
  // This has to follow the line above, since Reveal reads `roll`. When the popup is not live,
  // OnEnable starts the reveal instead.
  if (IsLive()) ResumeRoll();

  // The thanks button only hides the panel, so the cards of the last roll are destroyed here.
  for (const auto& element : std::exchange(elements, {})) element->GetNode().Destroy();
  rewardsTransform->SetSize(count == 1 ? singlePrizeSize : tenPrizesSize);
  rewardsTransform->SetScale(count == 1 ? singlePrizeScale : 1);

  VisualEffectManager::Instance().SpawnFX(STARS, STARS_POSITION, starColor);
  PlayBox("open", OPENING_TIME_SCALE, false);
  animationDelayedCall = tween::After(OPENING_TIME, this, &UIGatchaPopup::OnBoxOpened).InRealTime();
  Server()
      .RollGatcha(count, isPaid, {this, &UIGatchaPopup::OnRewards})
      .OnFailure(this, &UIGatchaPopup::OnRollFailed);
}

void UIGatchaPopup::OnBoxOpened() {
  roll->IsBoxOpen = true;
  PlayBox("idle", 1, true);
  rewardsMainTransform->SetActive(true);
  if (IsLive()) SpawnLighting();
}

void UIGatchaPopup::OnRewards(const std::vector<SRIRollGatchaReward>& rewards) {
  roll->Rewards = rewards;
  // After a single roll the zone's timer takes the profile's time for the next one. It is written
  // before Refresh, which reads the timer to choose the buttons. A roll of ten leaves the timer
  // alone.
  if (const auto zone = GatchaZone(); zone && roll->Count == 1) {
    zone->SetProfitTimer(static_cast<float>(StaticData::Data().Profile.GatchaRollNextTime));
    zone->InvokeTimerForceChanged();
  }
  Refresh();
}

void UIGatchaPopup::OnRollFailed() {
  // The routine and the delayed call both read `roll` without a check, so they are stopped before
  // EndRoll clears it.
  StopAllRoutines();
  animationDelayedCall.Kill();
  PlayBox("idle", 1, true);
  rewardsMainTransform->SetActive(false);
  RemoveEffect(STARS);
  RemoveEffect(LIGHTING);
  EndRoll();
}

void UIGatchaPopup::ResumeRoll() {
  lock.Engage();
  StartRoutine(Reveal());
}

Routine UIGatchaPopup::Reveal() {
  co_await Until([this] { return roll->IsBoxOpen && roll->Rewards; });
  // Copied, because EndRoll clears `roll` while the loop at the end still needs the rewards.
  const std::vector<SRIRollGatchaReward> rewards = *roll->Rewards;
  const Records<GatchaRewardInfo> table = StaticData::Data().GatchaRewards;

  while (roll->Revealed < rewards.size()) {
    // The count moves on before the card is made and before the wait, so a reveal that is cut off
    // after 4 of 10 prizes goes on at index 4 and repeats none. A reward whose id is not in the
    // table is passed over, with no card and no delay.
    const auto prize = FindById(table, rewards[roll->Revealed++].reward_id);
    if (!prize) continue;
    const auto item = Instantiate<UIGatchaRewardItem>(itemTemplate, *rewardsTransform);
    item->Init(prize, false);
    item->Show(REWARD_FADE_TIME);
    elements.push_back(item);
    co_await Seconds(REWARD_APPEARANCE_TIME);
  }

  // Noted now, as the count is gone after EndRoll. Ending the roll also frees the input before a
  // prize is announced.
  const bool isSingle = roll->Count == 1;
  EndRoll();
  if (!isSingle) co_return;
  for (const SRIRollGatchaReward& reward : rewards) {
    const auto prize = FindById(table, reward.reward_id);
    // An item is shown by its card alone; the other kinds are announced as well, but only after a
    // single roll.
    if (!prize || prize->Type == GatchaRewardType::Item) continue;
    RemoveEffect(LIGHTING);
    AnnouncePrize(*prize, reward.photo_id);
  }
}

void UIGatchaPopup::EndRoll() {
  roll.reset();
  lock.Release();
}

void UIGatchaPopup::PlayBox(std::string_view animation, float timeScale, bool loop) {
  giftBoxGraphic->SetActive(true);
  giftBoxGraphic->Restart({});
  giftBoxGraphic->State().timeScale = timeScale;
  giftBoxGraphic->State().SetAnimation(0, animation, loop);
}

}  // namespace velmora
