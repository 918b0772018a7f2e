/*
 * Shows the player's day, energy and currencies and answers taps on them. Init binds the buttons;
 * Refresh copies the profile into the widgets and has to be called again after a change, as
 * nothing here listens for one. The currency buttons open the shop through the window, while the
 * energy and day buttons are handled by the bar itself.
 */
#include "events/hub/HubTopBar.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/hub/UIMainMenuWindow.h"
#include "ui/shop/EnergyRefill.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

constexpr char DAY_TOOLTIP_KEY[] = "day_tooltip";
/// Stands in until the server has named the time of the next point of energy.
constexpr int USUAL_ENERGY_SECONDS = 300;

}  // namespace

void HubTopBar::UIDayTimeSpriteAssociator::Describe(Fields& fields) {
  fields.Required("time", DateTime);
  fields.Required("sprite", Sprite);
}

void HubTopBar::Describe(Fields& fields) {
  fields.List("picture", dayTimeSprites);
  fields.Required("dayImage", dayImage);
  fields.Required("dayButton", dayButton);
  fields.Required("dayText", dayText);
  fields.Required("crystallValue", crystallValue);
  fields.Required("dollarsValue", dollarsValue);
  fields.Required("energyValue", energyValue);
  fields.Required("energyProgressBar", energyProgressBar);
  fields.Required("addDollarsButton", addDollarsButton);
  fields.Required("addCrystalsButton", addCrystalsButton);
  fields.Required("addEnergyButton", addEnergyButton);
  fields.Required("nextEnergyButton", nextEnergyButton);
}

// The two shop handlers hold a reference to the window and are bound with it as their owner; the
// other three belong to the bar.
void HubTopBar::Init(UIMainMenuWindow& window) {
  addDollarsButton->OnClick.Add(&window, [&window] { window.OpenShop(MenuButtonType::Cash); });
  addCrystalsButton->OnClick.Add(&window, [&window] { window.OpenShop(MenuButtonType::Crystals); });
  addEnergyButton->OnClick.Add(this, &HubTopBar::OnAddEnergyButtonClick);
  nextEnergyButton->OnClick.Add(this, &HubTopBar::OnNextEnergyButtonClick);
  dayButton->OnClick.Add(this, &HubTopBar::OnDayButtonClick);
}

void HubTopBar::Refresh() {
  const ProfileStaticData& profile = StaticData::Data().Profile;
  dayText->SetText(Locale::Get("day", profile.Day));
  // When the list has no picture for the time of day, the image shown last stays.
  if (const auto* picture = FindBy(dayTimeSprites, &UIDayTimeSpriteAssociator::DateTime, profile.TimeOfDay)) {
    dayImage->SetSprite(picture->Sprite);
  }
  dollarsValue->SetText(ToText(profile.SoftCurrency));
  crystallValue->SetText(ToText(profile.HardCurrency));

  const int maxEnergy = StaticData::Data().Consts.MaxEnergyCount;
  energyValue->SetText(Format("{0}/{1}", profile.CurrentEnergy, maxEnergy));
  // The casts keep the fraction: 30 of 40 gives 0.75, where a division of whole numbers would give
  // 0.
  energyProgressBar->SetProgress(static_cast<float>(profile.CurrentEnergy) / static_cast<float>(maxEnergy));
  // At the maximum there is nothing to refill, so the button goes away.
  addEnergyButton->SetActive(profile.CurrentEnergy < maxEnergy);
}

void HubTopBar::OnAddEnergyButtonClick() { OfferEnergyRefill({.IsShortDescription = true}); }

void HubTopBar::OnNextEnergyButtonClick() {
  const StaticData& data = StaticData::Data();
  if (data.Profile.CurrentEnergy == data.Consts.MaxEnergyCount) {
    Tooltips().ShowFloatingTooltip(Locale::Get("max_energy"));
    return;
  }
  const int seconds = data.Profile.EnergyUpdateNextTime;
  // A stored time of 0 is replaced by 300 seconds and reads 5:00; a time of 125 reads 2:05, as
  // `D2` pads the seconds to two digits.
  const std::chrono::hh_mm_ss wait(std::chrono::seconds(seconds == 0 ? USUAL_ENERGY_SECONDS : seconds));
  Tooltips().ShowFloatingTooltip(
      Format("{0} {1}:{2:D2}", Locale::Get("next_energy"), wait.minutes().count(), wait.seconds().count()));
}

void HubTopBar::OnDayButtonClick() {
  Tooltips().ShowTooltip(Locale::Get(DAY_TOOLTIP_KEY), dayImage->GetNode());
}

}  // namespace velmora
