#pragma once

#include "engine/tween/Tween.h"
#include "events/hub/HubFeature.h"
#include "events/puzzle/LeagueRules.h"

namespace velmora {

class Button;
class UIPuzzleEventRatingControlPlaceElement;

/// The ticker at the hub's edge: the player's place between its neighbours. When the place changes, it slides
/// in and rolls from the old one to the new.
class UIPuzzleEventRatingControl : public HubFeature {
 public:
  void Describe(Fields& fields) override;

 private:
  using Row = UIPuzzleEventRatingControlPlaceElement;
  /// The places of the neighbouring rows, from the top, relative to one place.
  using Neighbours = std::array<int, 5>;

  void OnInit() override;
  void Refresh() override;
  Routine DelayedUpdate();
  Routine Scroll(int from, int to, Ranking placesInfo);
  void ScrollOnce(int from, bool isUp, const Ranking& placesInfo, float animationTime);
  void ShowAtRest(int place, const Ranking& placesInfo);
  void ShowMyPlace(int place);
  /// Shapes the drawer's backing round the rows that this place has: none above the first place.
  void FitBacking(int place, int placeCount);
  void UpdatePlaceObject(Row& row, float y, int place, const Ranking& placesInfo);

  void MainButtonClicked();
  /// It closes again by itself.
  void OpenMenu();
  void CloseMenu();
  Tween SlideTo(float x);

  /// The part that stays on the screen.
  Ref<Button> mainButton;
  /// The rest, which is only there while it is open or sliding, and takes taps once it has arrived.
  Ref<Button> drawer;
  Ref<Node> backing;
  Ref<Row> myPlace;
  std::vector<Ref<Row>> places;

  bool isOpened = false;
  int savedPlace = 0;
  RoutineHandle evaluation;
  RoutineHandle roll;
  Tween slide;
};

}  // namespace velmora
