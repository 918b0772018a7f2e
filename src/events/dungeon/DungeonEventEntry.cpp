/*
 * Keeps the hub's event button, timer and current map in step with the dungeon event. Refresh and
 * OnFrame follow the event's state, while clicks and the back key lead to ChangeMap, directly or
 * through the popup. ChangeMap is a plain toggle, so its callers here first check which map is
 * shown.
 */
#include "events/dungeon/DungeonEventEntry.h"

#include "core/localization/LocalizedText.h"
#include "core/resources/AssetBundleManager.h"
#include "dialog/comics/UIComicsElement.h"
#include "engine/base/EnumName.h"
#include "engine/base/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "events/dungeon/DungeonRules.h"
#include "events/dungeon/UIDungeonEventMapScroller.h"
#include "events/hub/UIMainMenuController.h"
#include "events/hub/UIMainMenuWindow.h"
#include "map/town/UIMapWindow.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {

void DungeonEventEntry::Describe(Fields& fields) {
  fields.Required("dungeonEventButton", dungeonEventButton);
  fields.Required("destination", destination);
  fields.Required("timer", timer);
}

void DungeonEventEntry::OnInit() {
  mapScroller =
      controller->Window()->GetUIMap().GetNode().GetBelow<UIDungeonEventMapScroller>(Hidden::Include);
  dungeonEventButton->OnClick.Replace(this, &DungeonEventEntry::OnDungeonEventButtonClick);
  timer->OnEnded.Replace(this, [this] { timer->SetActive(false); });
}

void DungeonEventEntry::Refresh() {
  // The last event is kept when none is open any more, because LeaveDungeonMap still needs one.
  if (const auto event = OpenDungeonEvent()) currentInfo = event;
  RefreshButton();
}

void DungeonEventEntry::RefreshButton() {
  const auto event = OpenDungeonEvent();
  // While this is set, OnFrame calls here again each frame until the bundles are there.
  isWaitingForBundles = event && !AssetBundleManager::Instance().IsDungeonEventBundlesLoaded(event->Id);
  dungeonEventButton->SetActive(event && !isWaitingForBundles);
  destination->SetLocalizationKey(IsOnDungeonMap() ? "hub_tab_map" : "dungeon_event_button");

  const bool isRunning = event && event->Status == SpecialEventStatus::InProgress;
  timer->SetActive(isRunning && event->UTCEndTime > Time().utcNow());
  if (isRunning) timer->RunUntil(event->UTCEndTime);
}

void DungeonEventEntry::OnFrame() {
  // The map checks below go through the controller.
  if (!controller) return;
  if (isWaitingForBundles) {
    RefreshButton();
    // The automatic popup may have led onto the isle before its picture was there.
    if (!isWaitingForBundles) controller->Window()->GetUIMap().Refresh();
  }
  // Runs once per ended event, since ChangeMap then leaves the dungeon map and the condition fails
  // on the next frame.
  if (IsOnDungeonMap() && !OpenDungeonEvent()) LeaveDungeonMap();
}

void DungeonEventEntry::OnBack() {
  // The key does nothing during the comics, nor on the main map, where LeaveDungeonMap finds
  // nothing to leave.
  if (!playingComics) LeaveDungeonMap();
}

void DungeonEventEntry::OnDungeonEventButtonClick() {
  const auto event = OpenDungeonEvent();
  if (!event) return;
  // The way back needs no popup. From the main map, or with an event that is not in progress, the
  // popup comes first.
  if (event->Status == SpecialEventStatus::InProgress && IsOnDungeonMap()) return ChangeMap(*event);
  ShowEventPopup(event);
}

void DungeonEventEntry::ShowEventPopup(std::shared_ptr<DungeonEventInfo> event) {
  // The status is read on confirmation, not when the popup opens, so an event that has started in
  // the meantime switches the map instead of playing the intro.
  const auto enter = [this, event] {
    if (event->Status == SpecialEventStatus::Ready) {
      ShowDungeonEventIntro(event);
    } else if (event->Status == SpecialEventStatus::InProgress && !IsOnDungeonMap()) {
      ChangeMap(*event);
    }
  };
  Popups().ShowPopup(UIpopupType::DungeonEventPopup, event, 1, {this, enter});
}

bool DungeonEventEntry::IsOnDungeonMap() const { return controller->MapType == MapType::DrovikEventMap; }

void DungeonEventEntry::LeaveDungeonMap() {
  const auto event = currentInfo ? currentInfo : FirstDungeonEvent();
  // Without the map check, the toggle would lead from the main map onto the dungeon map.
  if (event && IsOnDungeonMap()) ChangeMap(*event);
}

void DungeonEventEntry::ChangeMap(const DungeonEventInfo& event) {
  // Sent before the switch, so it names the map that is being left.
  Server().SendEvent(AnalyticSwitchMap{{.title = event.Title}, EnumName(controller->MapType)});
  // The steps below depend on the new value: the button's text names the other map, and the
  // scroller moves only on arrival at the dungeon map.
  controller->MapType = IsOnDungeonMap() ? MapType::MainMap : MapType::DrovikEventMap;
  controller->Window()->GetUIMap().Refresh();
  RefreshButton();
  if (IsOnDungeonMap()) mapScroller->Scroll();
  controller->PlayMapMusic();
}

}  // namespace velmora
