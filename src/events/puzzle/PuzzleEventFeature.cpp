/*
 * Runs the puzzle event on the hub from three sides. The first arrival may start a round, each
 * frame updates the button and the timer, and each Refresh also compares the player's league with
 * the last one saved. That saved league is kept in the settings, so a change already dealt with
 * isn't announced again after a restart.
 */
#include "events/puzzle/PuzzleEventFeature.h"

#include "engine/platform/Settings.h"
#include "engine/templates/Fields.h"
#include "events/puzzle/UIPuzzleEventButton.h"
#include "events/puzzle/UIPuzzleEventLeagueChangedPopup.h"
#include "events/puzzle/UIPuzzleEventRatingPopup.h"
#include "match3/screen/UIMatch3Controller.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {
namespace {

constexpr char SAVED_RATING_KEY[] = "savedPuzzlePopupRating";
constexpr int START_POPUP_WEIGHT = 4;
constexpr int LEAGUE_POPUP_EXTRA_WEIGHT = 6;
/// Long enough for a roll to show its prize.
constexpr float GACHA_DELAY = 5;

}  // namespace

void PuzzleEventFeature::Describe(Fields& fields) {
  fields.Required("puzzleEventButton", puzzleEventButton);
  fields.Required("puzzleEventTimerText", puzzleEventTimerText);
}

void PuzzleEventFeature::OnInit() {
  // None stands for a first run. Its value, 5, is above every league, so the first league reached
  // counts as a fall in the comparison further down.
  savedPuzzlePopupRating =
      RatingType{Service<Settings>().GetInt(SAVED_RATING_KEY, static_cast<int>(RatingType::None))};
  puzzleEventButton->Init([](bool /*hasMoved*/) { OpenLeagueTable(); });
  puzzleEventTimerText->Follow(PuzzleEventSecondsLeft);
}

void PuzzleEventFeature::Refresh() {
  RefreshRatingPopup();
  RefreshCheckPuzzleEventRating();
}

void PuzzleEventFeature::OnArrival() {
  // The exchange lets only the first arrival through, even if the call then ends without starting
  // a round.
  if (!std::exchange(hasArrived, true)) ShowPuzzleEventPopup();
}

void PuzzleEventFeature::ShowPuzzleEventPopup() {
  if (!PuzzleEvent().isConditoinFulfilled) {
    Console::Info("isConditoinFulfilled is false in menu window");
    return;
  }
  if (PuzzleEvent().isActive) return;
  Server().StartPuzzleEvent({this, &PuzzleEventFeature::RefreshRatingPopup});
  Popups().ShowPopup(UIpopupType::StartPuzzleEventPopup, {}, START_POPUP_WEIGHT);
}

void PuzzleEventFeature::RefreshRatingPopup() {
  const int secondsLeft = PuzzleEventSecondsLeft();
  // At exactly 0 seconds the button still shows while the timer is already hidden; below 0 both
  // are hidden.
  puzzleEventButton->SetActive(PuzzleEvent().IsRunning() && secondsLeft >= 0);
  puzzleEventTimerText->SetActive(secondsLeft > 0);
}

void PuzzleEventFeature::RefreshCheckPuzzleEventRating() {
  if (!PuzzleEvent().IsRunning()) return;
  const RatingType league = GetRatingTypeByPlace(PuzzleEvent().place);
  // Unranked and All are neither announced nor saved. A player who drops from Bronze to All and
  // climbs back to Bronze therefore sees no popup.
  if (league < RatingType::Bronze || league == savedPuzzlePopupRating) return;

  // Only a fall can be silent, and only while some popup has a weight above 0 and the match-3
  // screen is not showing. A rise is always announced.
  const bool isSilent = Popups().MaxPopupWeight() > 0 && league < savedPuzzlePopupRating &&
                        !UIManager::Instance().GetController<UIMatch3Controller>()->IsShow();
  // Saved before the announcement and in the silent case too, so the next Refresh finds no
  // difference and doesn't start a second popup.
  const RatingType from = std::exchange(savedPuzzlePopupRating, league);
  Service<Settings>().SetInt(SAVED_RATING_KEY, static_cast<int>(league));
  if (isSilent) return;
  const float delay = Popups().IsCurrentPopup(UIpopupType::GatchaPopup) ? GACHA_DELAY : 0;
  StartRoutine(ShowLeagueChangedPopup(from, league, delay));
}

Routine PuzzleEventFeature::ShowLeagueChangedPopup(RatingType from, RatingType to, float delay) {
  if (delay > 0) co_await Seconds(delay);
  // The weight is read after the wait, so popups opened meanwhile count: with 4 as the highest,
  // this one gets 10.
  Popups().ShowPopup(UIpopupType::PuzzleEventLeagueChangedPopup, LeagueChangedData{from, to},
                     Popups().MaxPopupWeight() + LEAGUE_POPUP_EXTRA_WEIGHT);
}

}  // namespace velmora
