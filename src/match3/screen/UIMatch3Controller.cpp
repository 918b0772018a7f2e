/*
 * Joins the match screen's window to the running match and handles the ways out of it. InitWindow
 * finds the window and hands it this controller, showing subscribes it to the match and the
 * gameplay manager and dresses it for the mode, and hiding undoes the subscriptions. The back
 * button asks through a popup before it ends the match, while quitting ends it without a question.
 */
#include "match3/screen/UIMatch3Controller.h"

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/sound/SoundManager.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/flow/MatchRules.h"
#include "match3/screen/UIMatch3Window.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

/// Above the tutorial's overlay.
constexpr int LEAVE_POPUP_ORDER = 500;

}  // namespace

void UIMatch3Controller::InitWindow(Node& windowNode) {
  window = windowNode.Get<UIMatch3Window>();
  window->Init(*this);
}

void UIMatch3Controller::OnWindowShowen() {
  Match3GameplayManager& flow = Match3GameplayManager::Instance();
  // Each of these four subscriptions has its Remove in OnHideWindow, so a new one needs a line in
  // both places.
  CurrentMatch().OnMatch3DataChanged.Replace(&*window, &UIMatch3Window::Refresh);
  flow.OnGemDestroyed.Replace(&*window, &UIMatch3Window::OnGemDestroyed);
  flow.OnBerryDropped.Replace(&*window, &UIMatch3Window::OnBerryDropped);
  flow.OnTurnEnded.Replace(&*window, &UIMatch3Window::ShowReplic);
  flow.Board().stage = window->Stage();

  // The selected zone is read only in the other branch, as a dungeon match has a fixed background.
  if (CurrentMatch().GameMode() == MatchGameMode::DungeonEventGame) {
    SoundManager::Instance().PlayMusic("dungeon_event_match3");
    window->SetBackgroundTextures(MapType::DrovikEventMap, ZoneType::None);
  } else {
    SoundManager::Instance().PlayMusic("match_theme");
    window->SetBackgroundTextures(MapType::MainMap, MainData().SelectedZone()->ZoneInfo()->Id);
  }
  Tutorials().StartTutorial(TutorialType::Match3StartMatch);
}

void UIMatch3Controller::OnHideWindow() {
  UIBaseController::OnHideWindow();
  Match3GameplayManager& flow = Match3GameplayManager::Instance();
  CurrentMatch().OnMatch3DataChanged.Remove(window.Get());
  flow.OnGemDestroyed.Remove(window.Get());
  flow.OnBerryDropped.Remove(window.Get());
  flow.OnTurnEnded.Remove(window.Get());
}

void UIMatch3Controller::OnQuit() {
  // With no active match there is nothing to end, so the quit reports no RageQuit.
  if (CurrentMatch().IsMatch3Active()) Match3GameplayManager::Instance().ExitGame(LeaveReason::RageQuit);
}

void UIMatch3Controller::OnBackButtonClick() {
  Match3GameplayManager& flow = Match3GameplayManager::Instance();
  // The offline popup lifts the lock when it goes, even in a move or while the result is awaited.
  if (!CurrentMatch().Interactable() || !flow.Board().IsAwaitingMove()) return;
  flow.ClearSelection();

  const bool isDungeon = CurrentMatch().GameMode() == MatchGameMode::DungeonEventGame;
  // The mode picks the popup and the girl together: a fixed one for a dungeon, else the selected
  // one.
  Popups().ShowPopup(
      isDungeon ? UIpopupType::DungeonEventLeaveMatchPopup : UIpopupType::LeaveMatchPopup,
      isDungeon ? FindById(StaticData::Data().Girls, DUNGEON_GIRL_ID) : MainData().SelectedGirl(), 1,
      [] { Match3GameplayManager::Instance().ExitGame(LeaveReason::FromButton); }, {}, LEAVE_POPUP_ORDER);
}

}  // namespace velmora
