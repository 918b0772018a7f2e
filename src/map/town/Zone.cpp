#include "map/town/Zone.h"

#include "core/data/Session.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/LocalizedText.h"
#include "core/sound/SoundManager.h"
#include "core/util/Numbers.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/town/GirlMapElement.h"
#include "map/town/Profit.h"
#include "map/town/ZoneRules.h"
#include "map/tutorial/UITutorialElement.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

/// A row of more pins than this has a fixed width.
constexpr size_t FEW_GIRLS = 3;
constexpr float CROWDED_ROW_WIDTH = 650;

/// The tutorial sends the player to two girls by their pins.
void BindTutorial(Node& pin, int girlId) {
  constexpr int FIRST_DATE_GIRL = 3;
  constexpr int GUIDE_GIRL = 4;
  UITutorialElement* element = pin.Get<UITutorialElement>();
  if (!element || (girlId != FIRST_DATE_GIRL && girlId != GUIDE_GIRL)) return;
  element->Enabled(true);
  element->Init(girlId == GUIDE_GIRL ? TutorialStageType::GirlInfo0 : TutorialStageType::DateGirl0, true);
}

}  // namespace

void Zone::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("button", button);
  fields.Required("title", title);
  fields.Required("plate", plate);
  fields.Required("openPlateSprite", openPlateSprite);
  fields.Required("lockedPlateSprite", lockedPlateSprite);
  fields.Required("flashImage", flashImage);
  fields.Optional("cover", coverSkeletonGraphic);
  fields.Optional("warning", warningSkeletonGraphic);
  fields.Required("closedSign", closedSign);
  fields.Required("profit", profit);
  fields.Required("girls", girlRectTransform);
  fields.Required("girlTemplate", girlTemplate);
}

void Zone::Init(TapHandler onTap, const std::vector<int>& girlIds) {
  callback = std::move(onTap);
  Data = PlayerData().ZonesData.at(Type);
  title->SetLocalizationKey(Data->ZoneInfo()->TitleKey);
  button->OnClick.Clear();
  button->OnClick.Add(this, [this] { callback(*this, nullptr); });

  profit->Init(*Data->ZoneInfo(), {this, &Zone::Collect});
  profit->OnTimerComplete().Replace(this, [this] { ShowIncome(true, false); });
  // A collection that the server refused has had its income handed back by the profile in the meantime.
  profit->OnCoinFlown.Replace(this, &Zone::FollowProfile);
  isAvailableFromStart = Data->IsAvaliable();
  Refresh(girlIds);
  RefreshTimer();
}

void Zone::Refresh(const std::vector<int>& girlIds) {
  Data = PlayerData().ZonesData.at(Type);
  ShowGirls(girlIds);

  const bool isUnlocked = Data->IsAvaliable();
  plate->SetSprite(isUnlocked ? openPlateSprite : lockedPlateSprite);
  closedSign->SetActive(isUnlocked && !IsOpenAt(*Data->ZoneInfo(), MainData().DayTime()));
  if (coverSkeletonGraphic && !isUnlocking) coverSkeletonGraphic->SetActive(!isUnlocked);
  isUnlocked ? RefreshUnlocked() : RefreshLocked();
}

void Zone::ShowGirls(const std::vector<int>& girlIds) {
  girlRectTransform->DestroyChildren();
  girls.clear();
  for (int id : girlIds) {
    const Ref<GirlMapElement> pin = Instantiate<GirlMapElement>(girlTemplate, *girlRectTransform);
    pin->GetNode().name = Format("Girl{0}", id);
    pin->Init(FindById(StaticData::Data().Girls, id), {this, &Zone::OnGirlClick});
    girls.push_back(pin);
    BindTutorial(pin->GetNode(), id);
  }

  const Vec2 pinSize = girls.empty() ? Vec2() : girls.front()->GetNode().Size();
  const float rowWidth = pinSize.x * static_cast<float>(girls.size());
  // A crowd stays over its own place, and its row squeezes the pins together, rather than reaching over
  // the landmark next door.
  const float room = girlRectTransform->Parent()->Size().x;
  const float width = girls.size() > FEW_GIRLS ? std::min(CROWDED_ROW_WIDTH, room) : rowWidth;
  girlRectTransform->SetSize({width, pinSize.y});
}

void Zone::OnGirlClick(std::shared_ptr<GirlStaticData> girl) {
  // Like the zone's button, a pin must not offer the unlock again or start a visit under the clouds.
  if (!isUnlocking) callback(*this, std::move(girl));
}

void Zone::RefreshUnlocked() {
  if (!std::exchange(isAvailableFromStart, true)) ShowIncome(true, true);
  ShowWarning(false);
  Data->OnZoneTimerForceChanged.Replace(this, &Zone::RefreshTimer);
  // A profile ends by setting this, once the record has the server's time.
  Data->OnZoneAvaliabilityChanged.Replace(this, &Zone::FollowProfile);
}

void Zone::RefreshLocked() {
  ShowIncome(false, false);
  const bool isReady = IsReadyToUnlock(*Data);
  ShowWarning(isReady);
  // A hidden map is refreshed too, and must not interrupt a date.
  if (isReady && IsLive()) OfferUnlockOnce();
}

void Zone::ShowIncome(bool hasButton, bool hasCountdown) {
  profit->SetActive(hasButton && Data->IsAvaliable(), Profit::ProfitType::REWARD);
  profit->SetActive(hasCountdown && Data->IsAvaliable(), Profit::ProfitType::TIMER);
}

void Zone::RefreshTimer() {
  ShowIncome(false, true);
  profit->StartProfitTimer(TruncateToInt(Data->ProfitTimer()));
}

void Zone::FollowProfile() {
  if (!profit->CanTap()) return;
  // Going by way of the countdown would make a waiting coin blink.
  if (Data->ProfitTimer() < 1) {
    ShowIncome(true, false);
  } else {
    RefreshTimer();
  }
}

void Zone::Collect() {
  if (Type == ZoneType::Mall) {
    Popups().ShowPopup(UIpopupType::GatchaPopup);
    return;
  }
  if (!profit->CanTap()) return;
  const auto info = Data->ZoneInfo();
  Server().GetZoneRevenue(static_cast<int>(Type));
  StaticDataExtensions::ChangeSoft(StaticData::Data(), info->Revenue);
  PlaySound("map_collect");
  Data->SetProfitTimer(static_cast<float>(info->TimeToProfit));
  profit->StartProfitTimer(info->TimeToProfit);
}

void Zone::StartFlashing() {
  constexpr float FADE_SECONDS = 1;
  highlightFlashing.Kill();
  flashImage->SetActive(true);
  flashImage->color.a = 1;
  highlightFlashing = tween::Fade(*flashImage, 0, FADE_SECONDS).SetLoops(Tween::FOREVER, LoopType::Yoyo);
}

}  // namespace velmora
