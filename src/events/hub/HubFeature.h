#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class UIMainMenuController;

/// Something that lives on the hub without being part of its bars or its map, such as the strip of promotions
/// or an event's button. The window finds every one in its template and calls them in the tree's order.
///
/// A feature's routines stop while the hub is hidden, so it starts those that should last in `OnEnable`.
class HubFeature : public Component {
 protected:
  /// Once for each window, before the first `Refresh`.
  virtual void OnInit() {}
  /// At each show and each change of the player's data, but never while the hub is hidden.
  virtual void Refresh() {}
  /// The player has come to the hub and no tutorial is waiting: the moment for an automatic popup.
  virtual void OnArrival() {}
  /// The back key, with nothing above the hub.
  virtual void OnBack() {}

  /// Set before `OnInit`.
  Ref<UIMainMenuController> controller;

 private:
  friend class UIMainMenuWindow;
};

}  // namespace velmora
