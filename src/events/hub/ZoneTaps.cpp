/*
 * Decides what a tap on a zone of the map leads to. OnZoneClick takes the cases in order and the
 * first match wins: a locked zone, the mall, a girl who is not available, and last a visit. For a
 * locked zone, ShowLockedZone asks first, its confirmation runs the zone's Unlock, and
 * WelcomeGirls then introduces the girls won with it.
 */
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/sound/SoundManager.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "dialog/visit/VisitGirlPopupInfo.h"
#include "events/hub/UIMainMenuController.h"
#include "map/town/Zone.h"
#include "map/town/ZoneRules.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {

VisitGirlPopupType UIMainMenuController::CheckZoneAvaliability(const Zone& zone) const {
  return MapGameplayManager::Instance().CheckZoneAvaliability(*zone.Data);
}

void UIMainMenuController::OnZoneClick(Zone& zone, std::shared_ptr<GirlStaticData> girl) {
  PlaySound("tap_1");
  const std::shared_ptr<ZoneData> data = PlayerData().ZonesData.at(zone.Type);
  // Tested before the mall, so a locked mall shows its unlocking popup and not the gacha.
  if (!data->IsAvaliable()) {
    ShowLockedZone(zone);
    return;
  }
  if (zone.Type == ZoneType::Mall) {
    Popups().ShowPopup(UIpopupType::GatchaPopup);
    return;
  }
  if (girl && girl->State == GirlState::NotAvaliable) {
    Tooltips().ShowFloatingTooltip(Locale::Get("sleeping_girl_tooltip", Locale::Get(girl->Name)));
    return;
  }

  const std::vector<int> present = MapGameplayManager::Instance().GetGirlsAtZone(zone.Type);
  // A tap on the zone and not on a pin selects the first girl present. With nobody there, the
  // selection stays null.
  if (!girl && !present.empty()) girl = FindById(StaticData::Data().Girls, present.front());
  const VisitGirlPopupInfo info{
      .Type = CheckZoneAvaliability(zone), .ZoneData = data, .Girls = present, .SelectedGirl = girl};
  Popups().ShowPopup(UIpopupType::VisitGirlPopup, info, 1, [] { Dialogs().ShowDialogScreen(); });
}

void UIMainMenuController::ShowLockedZone(Zone& zone) {
  const Records<GirlStaticData> girls = GirlsToUnlock(*zone.Data->ZoneInfo());
  const VisitGirlPopupInfo info{.Type = CheckZoneAvaliability(zone),
                                .ZoneData = zone.Data,
                                .SelectedGirl = girls.empty() ? nullptr : girls.front()};
  // The zone's static info is captured before the popup opens, so WelcomeGirls doesn't depend on
  // what the zone holds after the unlock.
  const Callback<> welcome(this, [this, opened = zone.Data->ZoneInfo()] { WelcomeGirls(*opened); });
  Popups().ShowPopup(UIpopupType::VisitGirlPopup, info, 1,
                     {&zone, [&zone, welcome] { zone.Unlock(welcome); }});
}

void UIMainMenuController::WelcomeGirls(const ZoneStaticData& zone) {
  constexpr int FIRST_GIRL_WEIGHT = 2;
  MapGameplayManager::Instance().PrepareGirls();
  // Each popup gets a weight one higher than the last: three girls get 2, 3 and 4. If no girl was
  // won, the map is still refreshed.
  for (int weight = FIRST_GIRL_WEIGHT; const auto& girl : GirlsWonWith(zone)) {
    Popups().ShowPopup(UIpopupType::NewGirlPopup, girl, weight++, [] { Popups().HideAll(); });
  }
  RefreshMap();
}

}  // namespace velmora
