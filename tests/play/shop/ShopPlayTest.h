#pragma once

#include "core/data/Session.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {

class ShopPlayTest : public PlayTest {
 protected:
  /// A player past the tutorial, with nothing open.
  void StartWith(int cash, int crystals, std::function<void(localserver::Content&)> editContent = {}) {
    Start({.sampleSave = "midgame",
           .editPlayer =
               [=](localserver::Player& player) {
                 player.progress.cash = cash;
                 player.progress.crystals = crystals;
                 player.progress.energy = 3;
               },
           .editContent = std::move(editContent)});
    Settle();
  }

  /// Closes whatever the main menu has opened by itself.
  void Settle() {
    driver.Wait(1);
    Popups().HideAll();
    driver.Step();
  }

  void SetPromo(PromoType type, bool isRunning) {
    const int id = static_cast<int>(type) + 1;
    Backend().EditPlayer([=](localserver::Player& player) {
      if (!isRunning) return player.End(localserver::HappeningKind::Promo, id);
      player.Begin(localserver::HappeningKind::Promo, id);
      player.MarkAnnounced(localserver::HappeningKind::Promo, id);
    });
    Sync();
  }

  /// Taps a card and says yes to the store.
  void BuyPack(std::string_view card) {
    driver.Tap(card);
    driver.Tap("InformPopup/ConfirmButton");
    WaitForServer();
    driver.Step();
  }

  /// Checks the screen that `open` brings up in every language.
  void CheckInAllLanguages(const std::string& name, const std::function<void()>& open) {
    using enum LocalizationLanguage;
    for (const LocalizationLanguage language : {Russian, Japanese, Chinese, English}) {
      Popups().HideAll();
      Locale::Change(language);
      open();
      driver.Wait(0.5f);
      CheckScreen(Format("{0}_{1}", name, EnumName(language)));
    }
  }
};

}  // namespace velmora
