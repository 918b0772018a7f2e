/*
 * Brings the gacha and crosspromo tests to a quiet hub and gives them shortcuts to the languages,
 * the lock and the static data.
 */
#pragma once

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "localserver/content/Content.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {

/// The hub of the events save, without the league and its popups, and without the loan of the gacha's girl.
class GachaFixture : public PlayTest {
 protected:
  // The caller's edit runs after the league and the loan have been ended, so it can still override
  // them. An empty edit is skipped, as calling it would throw.
  void StartOnHub(std::function<void(localserver::Player&)> edit = {},
                  std::function<void(localserver::Content&)> editContent = {}) {
    const auto prepare = [=](localserver::Player& player) {
      player.End(localserver::HappeningKind::PuzzleEvent, 1);
      player.End(localserver::HappeningKind::BorrowGirl, 1);
      if (edit) edit(player);
    };
    Start({.sampleSave = "events", .editPlayer = prepare, .editContent = editContent});
  }

  void InEveryLanguage(const std::function<void(std::string_view language)>& check) {
    using enum LocalizationLanguage;
    // English comes last and stays on, so that a test can go on with English texts.
    for (LocalizationLanguage language : {Russian, Japanese, Chinese, English}) {
      Locale::Change(language);
      check(EnumName(language));
    }
  }

  static bool IsLocked() { return UIManager::Instance().IsLocked(); }
  static StaticData& Data() { return StaticData::Data(); }
};

}  // namespace velmora
