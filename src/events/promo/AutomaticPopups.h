#pragma once

#include "events/hub/HubFeature.h"

namespace velmora {

/// The popups that the hub opens by itself, never during a tutorial. A returning player gets the calendar
/// once a session. Each arrival on the hub then announces at most one thing: the borrowed girl, else the
/// dungeon, else a promotion, else the timed event.
class AutomaticPopups : public HubFeature {
 public:
  static constexpr char TEMPLATE[] = "Prefabs/Offers/AutomaticPopups";

 private:
  void Refresh() override;
  void OnArrival() override;

  /// Each tells whether it has taken this arrival's turn.
  bool AnnounceBorrowedGirl();
  bool AnnounceDungeon();
  bool AnnouncePromo();
  void AnnounceEvent();
};

}  // namespace velmora
