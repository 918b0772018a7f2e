#include "events/calendar/UICalendarPopup.h"

#include "core/data/Session.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/Locale.h"
#include "engine/base/Console.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "events/ads/AdsOfferPopupInfo.h"
#include "events/calendar/UICalendarDayElement.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr int LAST_DAY = 7;
constexpr int ABOVE_CALENDAR_WEIGHT = 2;
constexpr int ADS_OFFER_ORDER = 250;

void WelcomeGirl(int girlId) {
  Tooltips().ShowFloatingTooltip(Locale::Get("new_girl_calendar"));
  if (const auto girl = FindById(StaticData::Data().Girls, girlId)) {
    // A visit leaves for her dialog, which an announcement that waited behind the calendar must not cover.
    Popups().ShowPopup(UIpopupType::NewGirlPopup, girl, ABOVE_CALENDAR_WEIGHT, [] { Popups().HideAll(); });
  }
}

/// Currencies and items are credited at once; a girl comes with the server's reply.
void TakeReward(const DailyRewardInfo& day, bool isDoubled) {
  StaticData& data = StaticData::Data();
  const int amount = isDoubled ? 2 * day.Count : day.Count;
  const auto send = [&](Callback<> onReply) {
    Server().TakeDailyReward(day.Type, day.Count, day.Parameter, day.Day, isDoubled, std::move(onReply));
    if (const SpritePtr icon = RewardIconOf(day)) Tooltips().ShowIncomeTooltip(ToText(amount), icon);
  };

  switch (day.Type) {
    case DailyRewardType::HardCurrency:
      send({});
      StaticDataExtensions::ChangeHard(data, amount);
      break;
    case DailyRewardType::SoftCurrency:
      send({});
      StaticDataExtensions::ChangeSoft(data, amount);
      break;
    case DailyRewardType::Item:
      send({});
      // The second half of a doubled item comes with the reply.
      StaticDataExtensions::ChangeItemCount(data, day.Parameter, day.Count);
      break;
    case DailyRewardType::Girl: send({&Popups(), [girlId = day.Parameter] { WelcomeGirl(girlId); }}); break;
  }
}

}  // namespace

void UICalendarPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("daysTransform", daysTransform);
  fields.Required("lastDayTransform", lastDayTransform);
  fields.Required("dayTemplate", dayTemplate);
  fields.Required("lastDayTemplate", lastDayTemplate);
}

void UICalendarPopup::OnInit() {
  CancelOn(closeButton);
  CancelOn(shadowButton);

  Records<DailyRewardInfo> days = StaticData::Data().DailyRewards;
  std::ranges::stable_sort(days, {}, &DailyRewardInfo::Day);
  for (const auto& day : days) {
    const auto cell = day->Day == LAST_DAY
                          ? Instantiate<UICalendarDayElement>(lastDayTemplate, *lastDayTransform)
                          : Instantiate<UICalendarDayElement>(dayTemplate, *daysTransform);
    cell->Init(day, {this, &UICalendarPopup::OnClaimReward});
    dayElements.push_back(cell);
  }
}

void UICalendarPopup::OnClaimReward(std::shared_ptr<DailyRewardInfo> info) {
  currentRewardInfo = std::move(info);
  if (!StaticData::Data().Consts.IsShowAds) return OnClaimDoubleReward(false);

  // Whoever watches the advert gets the reward doubled, as the offer promises.
  const AdsOfferPopupInfo offer{.TitleKey = "attention_title",
                                .Type = AdsOfferPopupType::CalendarReward,
                                .SelectedGirl = MainData().SelectedGirl(),
                                .callback = {this, &UICalendarPopup::OnClaimDoubleReward}};
  Popups().ShowPopup(UIpopupType::AdsOfferPopup, offer, ABOVE_CALENDAR_WEIGHT, {}, {}, ADS_OFFER_ORDER);
}

void UICalendarPopup::OnClaimDoubleReward(bool isDoubled) {
  Console::Warning("Send TakeDailyReward request to server");
  Console::Warning("Get TakeDailyReward response from server");
  // Ahead of the reply, or a slow one would let the day be credited again. The next profile has the last
  // word.
  currentRewardInfo->State = DailyRewardState::Claimed;
  TakeReward(*currentRewardInfo, isDoubled);
  Refresh();
  OnCancel();
}

void UICalendarPopup::Refresh() {
  if (!StaticData::Data().Profile.IsCalendarAvaliable) OnCancel();
  for (const Ref<UICalendarDayElement>& cell : dayElements) cell->Refresh();
}

}  // namespace velmora
