#pragma once

#include "events/hub/HubFeature.h"
#include "events/puzzle/LeagueRules.h"

namespace velmora {

class UICountdown;
class UIPuzzleEventButton;

/// The puzzle event on the hub. It enters the player in a new round, shows the event's button with the time
/// that is left, and announces a change of league.
class PuzzleEventFeature : public HubFeature {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void Refresh() override;
  void OnArrival() override;
  void OnFrame() override { RefreshRatingPopup(); }

  void ShowPuzzleEventPopup();
  void RefreshRatingPopup();
  void RefreshCheckPuzzleEventRating();
  Routine ShowLeagueChangedPopup(RatingType from, RatingType to, float delay);

  Ref<UIPuzzleEventButton> puzzleEventButton;
  Ref<UICountdown> puzzleEventTimerText;

  /// The league that was announced or saved last.
  RatingType savedPuzzlePopupRating = RatingType::None;
  bool hasArrived = false;
};

}  // namespace velmora
