/*
 * Gives the play tests of events and promotions a common start, a way out of the hub and back, and
 * shortcuts to popups and static data. A game must have been started before the other helpers are
 * used, since they act on its windows, popups and driver.
 */
#pragma once

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "events/hub/UIMainMenuController.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {

/// The hub with every event and promotion running.
class OffersPlayTest : public PlayTest {
 protected:
  /// The player has joined the puzzle event, whose invitation would cover everything.
  void StartWithEvents(PlaySetup setup = {}) {
    // Replaces any sample save the caller has set. The capture below keeps the caller's edit
    // before the member is overwritten, and runs it last, so it can overrule the joined league.
    setup.sampleSave = "events";
    setup.editPlayer = [edit = setup.editPlayer](localserver::Player& player) {
      player.progress.league.joined = true;
      if (edit) edit(player);
    };
    Start(std::move(setup));
  }

  void LeaveHub() {
    UIManager::Instance().HideWindow<UIMainMenuController>();
    driver.Step(2);
  }
  void ReturnToHub(MapType map = MapType::MainMap) {
    UIManager::Instance().ShowWindow<UIMainMenuController>(UIMainMenuButtonType::Map, map);
    driver.Step(2);
  }

  /// "none" when no popup is open.
  static std::string OpenPopup() {
    const Ref<UIBasePopup> popup = Popups().CurrentPopup();
    return std::string(popup ? EnumName(popup->PopupType) : "none");
  }

  void CheckPopupInEveryLanguage(std::string_view name, std::string_view button) {
    using enum LocalizationLanguage;
    // English comes last, so the game is left in English for tests that go on to compare English
    // texts such as "Buy".
    for (LocalizationLanguage language : {Russian, Japanese, Chinese, English}) {
      Locale::Change(language);
      driver.Tap(button);
      driver.Wait(0.5f);
      CheckScreen(Format("{0}_{1}", name, EnumName(language)));
      driver.Back();
    }
  }

  static StaticData& Data() { return StaticData::Data(); }
};

}  // namespace velmora
