#pragma once

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
#include "server/NewServerManager.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {

/// Starts and ends matches at will, so that a test can go straight to what comes before and after the board.
class MatchTest : public PlayTest {
 protected:
  /// In the sample saves she has four hearts, so that a won date brings a heart and a photo.
  static constexpr int POPPY = 4;
  /// She has all hearts and one star.
  static constexpr int MARINA = 3;

  static Match3GameplayManager& Flow() { return Match3GameplayManager::Instance(); }

  /// Starts from a sample save, with nothing in front of the map.
  void Begin(PlaySetup setup = {}) {
    if (setup.sampleSave.empty()) setup.sampleSave = "midgame";
    Start(std::move(setup));
    Popups().HideAll();
  }

  /// With every event running, and the player in the league and on the dungeon's first level.
  void BeginInEvents() {
    Begin({.sampleSave = "events"});
    Server().StartPuzzleEvent();
    Server().StartDungeonEvent(1);
    WaitForServer();
    Popups().HideAll();
  }

  static void Select(int girlId) {
    const auto girl = FindById(StaticData::Data().Girls, girlId);
    MainData().SetSelectedGirl(girl);
    MainData().SetSelectedZone(*PlayerData().ZonesData.Find(girl->CurrentZone));
  }

  void WaitForBoard() {
    driver.WaitFor("MatchScreen");
    driver.WaitUntil([] { return !Flow().Board().IsFilling(); }, "a full board");
    WaitForServer();
  }

  void StartDate(int girlId, MatchGameMode mode = MatchGameMode::Game) {
    Select(girlId);
    Flow().StartGame(mode);
    WaitForBoard();
  }

  void Finish(bool isWin) {
    Flow().ShowGameResults(isWin);
    driver.WaitFor("Match3ResultPopup");
    driver.Wait(2);
  }

  static std::shared_ptr<DungeonEventLevel> DungeonLevel(int id) {
    return FindById(FindById(StaticData::Data().DungeonEvents, 1)->Levels, id);
  }
};

}  // namespace velmora
