/*
 * Ties one place on the map to the first dungeon event in the static data, whatever its status.
 * Init gathers the zone's levels once; Refresh then reads their state through the shared records,
 * so it can run again without a new search. The same list decides whether the lock shows and
 * whether a click opens the popup or only a tooltip.
 */
#include "events/dungeon/DungeonEventZone.h"

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/dungeon/UIDungeonEventZonePopup.h"
#include "match3/flow/Match3GameplayManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {

void DungeonEventZone::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("button", button);
  fields.Optional("lock", lockGO);
  fields.Optional("girls", girlRewardTransform);
  fields.Optional("girlIconTemplate", girlIconTemplate);
}

void DungeonEventZone::Init() {
  const auto event = FirstDungeonEvent();
  if (!event) return;
  levels = LevelsOfZone(*event, Type);
  button->OnClick.Replace(this, &DungeonEventZone::OnZoneClick);
  Refresh();
}

void DungeonEventZone::Refresh() {
  // A zone without levels counts as not reached, so its lock stays on.
  if (lockGO) lockGO->SetActive(!IsAnyReached(levels));
  if (girlIconTemplate && girlRewardTransform) ShowGirlRewards();
}

void DungeonEventZone::ShowGirlRewards() {
  // Refresh can run repeatedly; without this the icons would pile up.
  girlRewardTransform->DestroyChildren();
  for (const auto& level : levels) {
    if (level->State == DungeonLevelState::Completed) continue;
    for (const auto& [id, reward] : level->Rewards) {
      if (reward->Type != UnlockType::GIRL) continue;
      const auto girl = FindById(StaticData::Data().Girls, reward->Parameter);
      // Skips a girl who is already met, and a reward whose parameter matches no girl.
      if (!girl || girl->State != GirlState::Locked) continue;
      Instantiate<Image>(girlIconTemplate, *girlRewardTransform)
          ->SetSprite(SpriteById(girl->MapIconResourceId));
    }
  }
}

void DungeonEventZone::OnZoneClick() {
  if (IsAnyReached(levels)) return ShowZonePopup();
  Tooltips().ShowFloatingTooltip(Locale::Get("dungeon_event_first_unlock_prev_loc"));
}

void DungeonEventZone::ShowZonePopup() {
  const auto startMatch = [] {
    // Read when the match starts, not when the popup opens: the popup stores the chosen level
    // there before it confirms.
    Match3GameplayManager::Instance().StartDungeonEventGame(CurrentMatch().CurrentDungeonLevel);
  };
  Popups().ShowPopup(UIpopupType::DungeonEventZonePopup, DungeonEventPopupInfo{levels}, 1,
                     {this, startMatch});
}

}  // namespace velmora
