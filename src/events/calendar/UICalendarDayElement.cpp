/*
 * Fills one day's cell from its reward record: the look for its state, the counts, the picture and
 * the button. Init sets what stays and ends in Refresh, which can be called again whenever the
 * shared record has changed. A tap hands that record to the callback given to Init.
 */
#include "events/calendar/UICalendarDayElement.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace velmora {

SpritePtr RewardIconOf(const DailyRewardInfo& day) {
  if (day.Type == DailyRewardType::HardCurrency) return SpriteById("crystalls");
  if (day.Type == DailyRewardType::SoftCurrency) return SpriteById("money");
  if (day.Type != DailyRewardType::Item) return nullptr;
  // For an item, Parameter is the item's id. ShowPicture reads the same field as a girl's id when
  // the type is Girl.
  const auto item = FindById(StaticData::Data().Items, day.Parameter);
  return item ? SpriteById(item->IconResourceId) : nullptr;
}

void UICalendarAssociator::Describe(Fields& fields) {
  fields.Required("is", State);
  fields.Required("shows", AvailableTransform);
}

void UICalendarDayElement::Describe(Fields& fields) {
  fields.Required("mainButton", mainButton);
  fields.Required("claimButton", claimButton);
  fields.Required("rewardIcon", rewardIcon);
  fields.Required("girlIcon", girlIcon);
  fields.Optional("rewardCount", rewardCount);
  fields.Optional("avaliabeRewardCount", avaliabeRewardCount);
  fields.Optional("claimedRewardCount", claimedRewardCount);
  fields.Required("day", day);
  fields.List("state", state);
}

void UICalendarDayElement::Init(std::shared_ptr<DailyRewardInfo> reward,
                                Callback<std::shared_ptr<DailyRewardInfo>> onClaim) {
  info = std::move(reward);
  callback = std::move(onClaim);
  day->SetText(Locale::Get("calendar_day", info->Day));
  // All looks are hidden before the matching one is shown. A state that the template has no look
  // for leaves them all hidden.
  for (const UICalendarAssociator& look : state) look.AvailableTransform->SetActive(false);
  if (const auto* look = FindBy(state, &UICalendarAssociator::State, info->State)) {
    look->AvailableTransform->SetActive(true);
  }
  Refresh();
}

void UICalendarDayElement::Refresh() {
  // These three texts are optional in the template, so each is checked before it is used.
  for (const Ref<Text>& count : {rewardCount, avaliabeRewardCount, claimedRewardCount}) {
    if (count) count->SetText(Format("x {0}", info->Count));
  }
  ShowPicture();

  // The record is shared, so a state that its other holders set to Claimed turns the button off at
  // the next Refresh.
  const bool isReady = info->State == DailyRewardState::ReadyForClaim;
  claimButton->SetActive(isReady);
  mainButton->SetInteractable(isReady);
  // Replaced and not added, since Refresh runs repeatedly and a tap must still claim only once.
  mainButton->OnClick.Replace(this, &UICalendarDayElement::OnMainButtonClick);
}

void UICalendarDayElement::ShowPicture() {
  const bool isGirl = info->Type == DailyRewardType::Girl;
  rewardIcon->SetActive(!isGirl);
  // Without an icon, the sprite that was there before stays.
  if (const SpritePtr icon = RewardIconOf(*info)) rewardIcon->SetSprite(icon);

  // The girls are searched only for a girl's day, or an item's id could match a girl by chance.
  const auto girl = isGirl ? FindById(StaticData::Data().Girls, info->Parameter) : nullptr;
  // Without a girl it holds no face for what floats over the screen to keep clear of.
  girlIcon->GetNode().SetActive(girl != nullptr);
  girlIcon->SetSprite(girl ? girl->Icon() : nullptr);
}

}  // namespace velmora
