/*
 * Runs the Map tab: Init hands every zone of every map its tap handler and girls, then Refresh
 * shows the one map that the hub's controller names. Only that map's zones and tiles are
 * refreshed, with tiles picked by the time of day. Zones read the session's records and the girl
 * lists of MapGameplayManager, so both must be prepared before Init.
 */
#include "map/town/UIMapWindow.h"

#include "core/data/Session.h"
#include "core/log/MainLogger.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"
#include "events/dungeon/DungeonEventZone.h"
#include "events/hub/UIMainMenuController.h"
#include "map/town/MapGameplayManager.h"
#include "map/town/Zone.h"

namespace velmora {
namespace {

/// The sprite id of a tile, with {0} for its number.
const char* TilePattern(MapType map, DayTimeType time) {
  // The event map has one set of tiles for all hours.
  if (map == MapType::DrovikEventMap) return "dungeon_event_map_{0}";
  switch (time) {
    case DayTimeType::Morning: return "new_map_morning_{0}";
    case DayTimeType::Evening: return "new_map_evening_{0}";
    case DayTimeType::Night: return "new_map_night_{0}";
    default: return "new_map_day_{0}";
  }
}

std::vector<int> GirlsAt(const Zone& zone) {
  return MapGameplayManager::Instance().GetGirlsAtZone(zone.Type);
}

}  // namespace

void MapAssociator::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("target", Target);
  fields.Required("images", Images);
  fields.Required("content", Content);
  // Hidden ones have to be included, or zones under an inactive node would never be initialised.
  Zones = Target->GetAllBelow<Zone>(Hidden::Include);
  DungeonZones = Target->GetAllBelow<DungeonEventZone>(Hidden::Include);
}

void UIMapWindow::Describe(Fields& fields) { fields.List("map", maps); }

void UIMapWindow::Init(Ref<UIMainMenuController> hub) {
  if (!hub) return;
  controller = hub;
  for (const MapAssociator& map : maps) {
    map.Target->SetActive(false);
    for (const Ref<Zone>& zone : map.Zones) {
      zone->Init({hub.Get(), &UIMainMenuController::OnZoneClick}, GirlsAt(*zone));
    }
    for (const Ref<DungeonEventZone>& zone : map.DungeonZones) zone->Init();
  }
  Refresh();
}

void UIMapWindow::Refresh() {
  const MapAssociator* shown = controller ? FindBy(maps, &MapAssociator::Type, controller->MapType) : nullptr;
  // With no controller yet, or no map of its type, whatever is on screen stays.
  if (!shown) return;
  // Switched before the zones refresh, because Zone::RefreshLocked asks IsLive() before it offers
  // an unlock.
  for (const MapAssociator& map : maps) map.Target->SetActive(&map == shown);
  for (const Ref<Zone>& zone : shown->Zones) zone->Refresh(GirlsAt(*zone));
  for (const Ref<DungeonEventZone>& zone : shown->DungeonZones) zone->Refresh();

  const char* pattern = TilePattern(shown->Type, MainData().DayTime());
  // Numbers start at 0 and follow the order of Images, so by day the first tile gets
  // "new_map_day_0". Reordering the list would scramble the picture.
  for (int number = 0; const Ref<Image>& tile : shown->Images) {
    tile->SetSprite(SpriteById(Format(pattern, number++)));
  }
}

void UIMapWindow::ShowPreviousWindow() { MainLogger::Log(LogErrorType::Debug, "Map"); }

}  // namespace velmora
