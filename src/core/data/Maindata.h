#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "wire/Enums.h"

namespace velmora {

class ZoneData;
struct GirlStaticData;

enum class MapType { MainMap = 1, DrovikEventMap = 2 };

/// The main screen's view of the profile, and what the player has selected. Every setter but the energy's
/// raises `OnMainDataChanged` even for an unchanged value.
class Maindata {
 public:
  Event<> OnMainDataChanged;
  /// Raised whenever the main menu is shown, with the map that it shows.
  Event<MapType> OnMapReturn;

  int EnergyCount() const;
  /// A change outside a match, once the game has loaded, comes with a sound and a toast.
  void SetEnergyCount(int value);
  const std::string& Nickname() const;
  void SetNickname(std::string value);
  int SoftCurrency() const;
  void SetSoftCurrency(int value);
  int HardCurrency() const;
  void SetHardCurrency(int value);
  int Day() const;
  void SetDay(int value);
  DayTimeType DayTime() const;
  void SetDayTime(DayTimeType value);
  int PhotoMaxCount() const;
  void SetPhotoMaxCount(int value);

  std::shared_ptr<ZoneData> SelectedZone() const { return selectedZone; }
  void SetSelectedZone(std::shared_ptr<ZoneData> value);
  /// The girl of the current talk or date.
  std::shared_ptr<GirlStaticData> SelectedGirl() const { return selectedGirl; }
  void SetSelectedGirl(std::shared_ptr<GirlStaticData> value);
  /// The power-ups chosen for the next date, as flags.
  PowerUpType SelectedPowerUp() const { return selectedPowerUp; }
  void SetSelectedPowerUp(PowerUpType value);

  void InvokeDataChanged() const { OnMainDataChanged.Raise(); }
  void InvokeMapReturn(MapType map) const { OnMapReturn.Raise(map); }

 private:
  template <class T>
  void Change(T& field, T value) {
    field = std::move(value);
    InvokeDataChanged();
  }

  std::shared_ptr<ZoneData> selectedZone;
  std::shared_ptr<GirlStaticData> selectedGirl;
  PowerUpType selectedPowerUp{};
};

}  // namespace velmora
