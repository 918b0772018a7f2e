#pragma once

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {

/// The game on the hub. The sample player has the Beach, the Square, the club, the airfield and the Mall, and
/// one girl in each of the first four.
class HubFixture : public PlayTest {
 protected:
  static constexpr char MAIN_BUTTON[] = "VisitButton (Tutorial)";
  static constexpr int MARINA = 3, POPPY = 4, NADIA = 1, ELISE = 2;

  using Edit = std::function<void(localserver::Progress&)>;

  void StartOnMap(Edit edit = [](auto&) {}) {
    Start(
        {.sampleSave = "midgame", .editPlayer = [=](localserver::Player& player) { edit(player.progress); }});
  }

  /// Changes the saved game and tells the client.
  void Change(const Edit& edit) {
    Backend().EditPlayer([&](localserver::Player& player) { edit(player.progress); });
    Sync();
  }

  void CheckInEveryLanguage(std::string_view name, const std::function<void()>& open) {
    using enum LocalizationLanguage;
    for (LocalizationLanguage language : {Russian, Japanese, Chinese, English}) {
      Locale::Change(language);
      Popups().HideAll();
      open();
      driver.Wait(0.5f);
      CheckScreen(Format("{0}_{1}", name, EnumName(language)));
    }
  }

  static ProfileStaticData& Profile() { return StaticData::Data().Profile; }
  static std::shared_ptr<GirlStaticData> Girl(int id) { return FindById(StaticData::Data().Girls, id); }
  static std::shared_ptr<ZoneData> ZoneOf(ZoneType type) { return PlayerData().ZonesData.at(type); }
};

}  // namespace velmora
