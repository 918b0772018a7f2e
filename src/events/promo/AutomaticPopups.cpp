/*
 * Opens popups that the player has not asked for, by two separate routes. Refresh brings up the
 * calendar when it is due, while OnArrival tries the announcements in turn and stops at the first
 * that takes the arrival. Each popup is marked as shown by a flag in Settings or a call to the
 * server.
 */
#include "events/promo/AutomaticPopups.h"

#include "core/data/SettingKeys.h"
#include "core/data/StaticData.h"
#include "engine/platform/Settings.h"
#include "events/calendar/UICalendar.h"
#include "events/dungeon/DungeonEventEntry.h"
#include "events/dungeon/DungeonRules.h"
#include "events/hub/UIMainMenuController.h"
#include "events/hub/UIMainMenuWindow.h"
#include "events/promo/BorrowGirlEvent.h"
#include "map/tutorial/TutorialManager.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {

void AutomaticPopups::Refresh() {
  Settings& settings = Service<Settings>();
  if (Tutorials().HaveUncompletedTutorial()) return;
  // The flag has to be exactly 1, and is cleared before the popup opens. Data changes can call
  // Refresh many times, and the later calls stop here.
  if (!IsDailyRewardReady() || settings.GetInt(CALENDAR_DUE_KEY) != 1) return;
  settings.SetInt(CALENDAR_DUE_KEY, 0);
  Popups().ShowPopup(UIpopupType::CalendarPopup);
}

void AutomaticPopups::OnArrival() {
  // Each call runs only if those before it returned false. With a borrowed girl and a promotion
  // both waiting, the girl comes now and the promotion is left for a later arrival.
  if (!AnnounceBorrowedGirl() && !AnnounceDungeon() && !AnnouncePromo()) AnnounceEvent();
}

bool AutomaticPopups::AnnounceBorrowedGirl() {
  Settings& settings = Service<Settings>();
  if (!RunningBorrowEvent() || settings.GetInt(BORROW_SHOWN_KEY) != 0) return false;
  Popups().ShowPopup(UIpopupType::BorrowGirlPopup);
  settings.SetInt(BORROW_SHOWN_KEY, 1);
  return true;
}

bool AutomaticPopups::AnnounceDungeon() {
  Settings& settings = Service<Settings>();
  const auto event = OpenDungeonEvent();
  if (!event || settings.GetInt(DUNGEON_SHOWN_KEY) != 0) return false;
  // On the dungeon's own map it keeps its turn for the next arrival in town.
  if (controller->MapType != MapType::MainMap) return true;
  settings.SetInt(DUNGEON_SHOWN_KEY, 1);
  controller->Window()->GetNode().GetBelow<DungeonEventEntry>(Hidden::Include)->ShowEventPopup(event);
  return true;
}

bool AutomaticPopups::AnnouncePromo() {
  for (const auto& promo : StaticData::Data().Promo) {
    // The first promotion in list order that is active and allowed a popup takes the turn; the
    // rest wait.
    if (!promo->IsActive || !promo->Allow_Popup) continue;
    controller->OpenPromo(promo, UIMainMenuController::PromoOpener::Game);
    Server().HidePromoPopup(promo->Id);
    return true;
  }
  return false;
}

void AutomaticPopups::AnnounceEvent() {
  const auto event = StaticData::Data().Profile.CurrentEvent();
  // Last in line, so there is nobody to pass the turn to and no result to return.
  if (!event || !event->AllowEventPopup) return;
  controller->OnEventClick(event);
  Server().HideCurrentEventPopup();
}

}  // namespace velmora
