/*
 * Implements the accessors of `Maindata`. The player's values live in the profile of `StaticData`,
 * while the selected zone, girl and power-up are its own fields. The setters write through
 * `Change`; the one for energy may first announce the difference with a sound and a toast.
 */
#include "core/data/Maindata.h"

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/sound/SoundManager.h"

namespace velmora {

namespace {

constexpr float ENERGY_TOAST_SECONDS = 3;

ProfileStaticData& Profile() { return StaticData::Data().Profile; }

void AnnounceEnergyChange(int64_t change) {
  PlaySound(change > 0 ? "add_power" : "use_power");
  // Only a gain needs its sign added, as `to_string` writes the minus itself: "+5", but "-5".
  const std::string text = (change > 0 ? "+" : "") + std::to_string(change);
  Areas().Tooltips.ShowIncomeTooltip(text, StaticConsts::ENERGY_RES_ID, ENERGY_TOAST_SECONDS);
}

}  // namespace

int Maindata::EnergyCount() const { return Profile().CurrentEnergy; }

void Maindata::SetEnergyCount(int value) {
  // Also keeps a change of zero from being announced, which would sound like a use of energy.
  if (value == EnergyCount()) return;
  // During a match or before loading is complete, the new value is stored without an announcement.
  if (!CurrentMatch().IsMatch3Active() && Session().IsLoadingComplete) {
    // Has to come before `Change`, which overwrites the old value that `EnergyCount()` reads here.
    // From 20 to 15 it announces -5. The 64-bit subtraction cannot overflow, whatever the two
    // values are.
    AnnounceEnergyChange(int64_t{value} - EnergyCount());
  }
  Change(Profile().CurrentEnergy, value);
}

const std::string& Maindata::Nickname() const { return Profile().Nickname; }
void Maindata::SetNickname(std::string value) { Change(Profile().Nickname, std::move(value)); }

int Maindata::SoftCurrency() const { return Profile().SoftCurrency; }
void Maindata::SetSoftCurrency(int value) { Change(Profile().SoftCurrency, value); }

int Maindata::HardCurrency() const { return Profile().HardCurrency; }
void Maindata::SetHardCurrency(int value) { Change(Profile().HardCurrency, value); }

int Maindata::Day() const { return Profile().Day; }
void Maindata::SetDay(int value) { Change(Profile().Day, value); }

DayTimeType Maindata::DayTime() const { return Profile().TimeOfDay; }
void Maindata::SetDayTime(DayTimeType value) { Change(Profile().TimeOfDay, value); }

int Maindata::PhotoMaxCount() const { return Profile().PhotoMaxCount; }
void Maindata::SetPhotoMaxCount(int value) { Change(Profile().PhotoMaxCount, value); }

void Maindata::SetSelectedZone(std::shared_ptr<ZoneData> value) { Change(selectedZone, std::move(value)); }
void Maindata::SetSelectedGirl(std::shared_ptr<GirlStaticData> value) {
  Change(selectedGirl, std::move(value));
}
void Maindata::SetSelectedPowerUp(PowerUpType value) { Change(selectedPowerUp, value); }

}  // namespace velmora
