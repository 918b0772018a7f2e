/*
 * Adds the component classes of the events to the shared ComponentRegistry, group by group. Some
 * groups are listed here by class, while the puzzle and the promos with the calendar go through
 * functions of their own.
 */
#include "events/EventsComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "events/ads/UIAdsNotification.h"
#include "events/ads/UIAdsOfferPopup.h"
#include "events/crosspromo/DragItemsCrosspromoGame.h"
#include "events/crosspromo/DragableItem.h"
#include "events/crosspromo/PieceGenerator.h"
#include "events/crosspromo/UICrosspromoGamePopup.h"
#include "events/crosspromo/UICrosspromoIcon.h"
#include "events/dungeon/DungeonEventEntry.h"
#include "events/dungeon/DungeonEventZone.h"
#include "events/dungeon/UIDungeonEventMapScroller.h"
#include "events/dungeon/UIDungeonEventPopup.h"
#include "events/dungeon/UIDungeonEventZonePopup.h"
#include "events/dungeon/UiDungeonLevel.h"
#include "events/gacha/PrizeCells.h"
#include "events/gacha/UIGatcha.h"
#include "events/gacha/UIGatchaGroupTooltip.h"
#include "events/gacha/UIGatchaPopup.h"
#include "events/gacha/UIGatchaRewardGroupElement.h"
#include "events/gacha/UIGatchaRewardItem.h"
#include "events/hub/HubTopBar.h"
#include "events/hub/UIMainMenuButton.h"
#include "events/hub/UIMainMenuController.h"
#include "events/hub/UIMainMenuWindow.h"
#include "events/promo/PromoComponents.h"
#include "events/puzzle/PuzzleComponents.h"

namespace velmora {

void RegisterEventsComponents() {
  // Taken by reference, so that the classes land in the shared registry and not in a copy.
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<UIMainMenuController, UIMainMenuWindow, UIMainMenuButton, HubTopBar>();
  // Gets no registry passed in, and neither does the call for the promos below.
  RegisterPuzzleEvent();
  registry.Add<DungeonEventEntry, DungeonEventZone, UIDungeonEventMapScroller, UIDungeonEventPopup,
               UIDungeonEventZonePopup, UiDungeonLevel>();
  RegisterPromosAndCalendar();
  // The classes are template arguments, so a new one needs its header included above as well as
  // its name in a list. UIGatchaRewardElement and UIGatchaRewardPair have no header named after
  // them and come in through another.
  registry.Add<UIGatchaPopup, UIGatchaRewardGroupElement, UIGatchaRewardItem, UIGatchaGroupTooltip,
               UIGatchaRewardElement, UIGatchaRewardPair, UIGatcha>();
  registry.Add<UICrosspromoIcon, UICrosspromoGamePopup, DragItemsCrosspromoGame, DragableItem, MagnetPoint,
               PieceGenerator>();
  registry.Add<UIAdsOfferPopup, UIAdsNotification>();
}

}  // namespace velmora
