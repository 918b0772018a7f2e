/*
 * Moves the map's content vertically to the zone of the current level. Scroll resets the content,
 * waits and then glides, while OnMapReturn opens the zone's popup and jumps there at once. Both
 * get their target from CurrentZone and OffsetOf. The `scrolling` tween stands for the wait and
 * then for the move, and a return during either leaves the map alone.
 */
#include "events/dungeon/UIDungeonEventMapScroller.h"

#include <algorithm>
#include <cmath>

#include "core/data/Session.h"
#include "engine/templates/Fields.h"
#include "events/dungeon/DungeonEventZone.h"

namespace velmora {
namespace {

/// Seconds for which the start of the map is shown, and seconds of the move.
constexpr float SCROLL_DELAY = 1.5f;
constexpr float SCROLL_TIME = 1.5f;

}  // namespace

void UIDungeonEventMapScroller::Describe(Fields& fields) {
  fields.Required("content", scrollViewContent);
  fields.Optional("startingContentOffset", startingContentOffset);
  zones = GetNode().GetAllBelow<DungeonEventZone>(Hidden::Include);
}

void UIDungeonEventMapScroller::OnCreate() {
  MainData().OnMapReturn.Replace(this, &UIDungeonEventMapScroller::OnMapReturn);
}

void UIDungeonEventMapScroller::Scroll(Callback<> callback) {
  // Otherwise an earlier wait or move would compete with the new one.
  scrolling.Kill();
  scrollViewContent->SetAnchoredPosition({0, startingContentOffset});
  const Ref<DungeonEventZone> zone = CurrentZone();
  // The end is worked out before the wait, so a level that changes meanwhile does not alter it.
  // Without a zone the content goes to 0.
  const auto move = [this, end = zone ? OffsetOf(*zone) : 0, callback] {
    // Stored in the same field, so that Kill and IsActive cover the move as well as the wait.
    scrolling = tween::MoveAnchored(*scrollViewContent, {0, end}, SCROLL_TIME).OnComplete(callback);
  };
  scrolling = tween::After(SCROLL_DELAY, this, move).InRealTime();
}

void UIDungeonEventMapScroller::OnMapReturn(MapType map) {
  // An event that is over leaves its levels as they were, but the hub is about to leave its map.
  if (map != MapType::DrovikEventMap || scrolling.IsActive() || !OpenDungeonEvent()) return;
  const Ref<DungeonEventZone> zone = CurrentZone();
  if (!zone) return;
  zone->ShowZonePopup();
  scrollViewContent->SetAnchoredPosition({0, OffsetOf(*zone)});
}

Ref<DungeonEventZone> UIDungeonEventMapScroller::CurrentZone() const {
  const auto event = FirstDungeonEvent();
  const auto level = event ? CurrentLevelOf(*event) : nullptr;
  if (!level) return {};
  const auto zone = std::ranges::find_if(zones, [&](const auto& each) { return each->Type == level->Zone; });
  return zone != zones.end() ? *zone : nullptr;
}

float UIDungeonEventMapScroller::OffsetOf(const DungeonEventZone& zone) const {
  // Content 3000 high in a view of 1000 can move by 2000: a zone at -700 gives 700, one at -2500
  // gives 2000.
  const float mapEnd = scrollViewContent->Size().y - GetNode().Size().y;
  return std::min(std::abs(zone.GetNode().AnchoredPosition().y), mapEnd);
}

}  // namespace velmora
