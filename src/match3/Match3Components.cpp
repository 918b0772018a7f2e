/*
 * Adds the match's controller, window, reward views and popups to the shared component registry,
 * then lets RegisterBoard add those of the board. The registry service has to exist before the
 * call.
 */
#include "match3/Match3Components.h"

#include "engine/templates/ComponentRegistry.h"
#include "match3/board/BoardComponents.h"
#include "match3/popups/LeavePopups.h"
#include "match3/popups/UIExtraMovesPopup.h"
#include "match3/popups/UIMatch3ResultPopup.h"
#include "match3/popups/UIPowerUpElement.h"
#include "match3/popups/UIStartMatchPopup.h"
#include "match3/screen/FlyOuts.h"
#include "match3/screen/UIBerryCountElement.h"
#include "match3/screen/UIMatch3Controller.h"
#include "match3/screen/UIMatch3Window.h"

namespace velmora {

void RegisterMatch3Components() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry
      .Add<UIMatch3Controller, UIMatch3Window, UIGemRewardText, UIBerryRewardImage, UIBerryCountElement>();
  registry.Add<UIStartMatchPopup, UIPowerUpElement, UIMatch3ResultPopup, UIExtraMovesPopup, UILeaveMatchPopup,
               UILeaveDungeonEventMatchPopup>();
  // Board components have their own function, so a caller of this one needn't register them
  // separately.
  RegisterBoard();
}

}  // namespace velmora
