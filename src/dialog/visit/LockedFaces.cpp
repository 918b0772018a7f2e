/*
 * Fills the visit popup for a zone that is locked or coming soon: which girls come with it, and
 * which conditions are met. For a locked zone the main button confirms once its conditions hold;
 * until then a second button takes the taps and explains the conditions in a tooltip.
 */
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizedText.h"
#include "dialog/visit/UIVisitGirlPopup.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/town/ZoneRules.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/Labels.h"

namespace velmora {

void UIVisitGirlPopup::SetupAvailableSoon() {
  unlockZoneText->SetActive(false);
  AddConditionLine("zone_available_soon", "icon_clock");
  visitButton->SetInteractable(false);
}

void UIVisitGirlPopup::SetupZoneLocked() {
  const ZoneStaticData& zone = *info.ZoneData->ZoneInfo();
  if (zone.Id == ZoneType::Mall) {
    SetCheckedText(*unlockZoneText, Locale::Get("location_mall_unlock"));
  } else {
    // Only the zone's own list is named here: without one the text names nobody and no figure is shown.
    const std::vector<int> ids = zone.UnlockedGirls.value_or(std::vector<int>());
    Records<GirlStaticData> newGirls;
    std::string names;
    // Names join step by step: A with B first, then that result with C. An id without a record is
    // skipped in both the text and the figures.
    for (int id : ids) {
      const auto girl = FindById(StaticData::Data().Girls, id);
      if (!girl) continue;
      newGirls.push_back(girl);
      names =
          names.empty() ? Locale::Get(girl->Name) : Locale::Get("list_joint", names, Locale::Get(girl->Name));
    }
    SetCheckedText(*unlockZoneText,
                   Locale::Get("location_and_girl_unlock", Locale::Get(zone.TitleKey), names));
    // The length of the zone's list decides here, so two ids with one known girl still take the
    // group path, where she stands in the middle.
    if (ids.size() > 1) {
      SetUpMultyGirlsData(newGirls);
    } else if (zone.UnlockedGirls) {
      SetUpGirlData(info.SelectedGirl, *unlockAnchor);
    }
  }

  SetMainLabel("unlock");
  for (const ZoneOpenCondition& condition : info.ZoneData->Conditions) {
    const bool isMet = JudgeCondition(condition) == ConditionState::Met;
    AddConditionLine(condition.LocalizationKey, isMet ? "icon_check" : "icon_lock");
  }

  const bool canUnlock = AreAllConditionsMet(*info.ZoneData);
  visitButton->SetInteractable(canUnlock);
  invisibleButton->SetActive(!canUnlock);
  invisibleButton->OnClick.Add(this, &UIVisitGirlPopup::ShowTooltipZoneCondition);
  ConfirmOn(visitButton);
}

void UIVisitGirlPopup::SetUpMultyGirlsData(const Records<GirlStaticData>& group) {
  const float middle = static_cast<float>(std::ssize(group) - 1) / 2;
  for (int place = 0; place < std::ssize(group); ++place) {
    if (const Ref<Node> figure = AddFigure(group[place], *unlockAnchor, place)) {
      figure->SetAnchoredPosition({(static_cast<float>(place) - middle) * figureSpacing, 0});
    }
  }
}

void UIVisitGirlPopup::AddConditionLine(const std::string& textKey, const char* markId) {
  const Ref<Node> line = Instantiate(conditionTemplate, *conditions);
  line->GetBelow<LocalizedText>()->SetLocalizationKey(textKey);
  line->GetBelow<Image>()->SetSprite(markId);
}

// Lists met conditions along with unmet ones, with a line break between entries and none before
// the first.
void UIVisitGirlPopup::ShowTooltipZoneCondition() {
  std::string text;
  for (const ZoneOpenCondition& condition : info.ZoneData->Conditions) {
    text += (text.empty() ? "" : "\r\n") + Locale::Get(condition.LocalizationKey);
  }
  Tooltips().ShowTooltip(text, GetNode());
}

}  // namespace velmora
