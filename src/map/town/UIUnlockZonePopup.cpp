/*
 * Fills the popup that offers to unlock a zone: texts for the zone and its girl, one row per
 * condition, and an unlock button that works only when all conditions are met. Rows and button are
 * judged once, when the popup is initialised, and do not follow later progress. The rows come from
 * the Conditions that MapGameplayManager::PrepareZones copied into the zone's record.
 */
#include "map/town/UIUnlockZonePopup.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "core/util/StringUtil.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/town/ZoneRules.h"
#include "ui/widgets/Labels.h"

namespace velmora {

void UIZoneOpenCoditionElement::Describe(Fields& fields) {
  fields.Required("frame", frame);
  fields.Required("icon", icon);
  fields.Required("label", label);
  fields.Required("completeConditionSprite", completeConditionSprite);
  fields.Required("notCompleteConditionSprite", notCompleteConditionSprite);
}

void UIZoneOpenCoditionElement::Init(const ZoneOpenCondition& condition) {
  const StaticData& data = StaticData::Data();
  const ConditionState state = JudgeCondition(condition);
  frame->SetSprite(state == ConditionState::Met ? completeConditionSprite : notCompleteConditionSprite);
  // Hidden first, since only the Items case has a picture to show.
  icon->SetActive(false);
  // A condition that cannot be judged keeps the unmet frame and the label's existing text; its
  // parameter is never parsed.
  if (state == ConditionState::Unknown || state == ConditionState::Malformed) return;

  // A girl's id for DateGirl and an item's id for Items; ReachDay uses the count alone.
  const int id = StringUtil::TryToInt(condition.Parameter);
  switch (condition.Type) {
    case ZoneOpenConditionType::ReachDay: return label->SetText(Locale::Get("reach_n_day", condition.Count));
    case ZoneOpenConditionType::DateGirl: {
      const std::string name = Locale::Get(FindById(data.Girls, id)->Name);
      return label->SetText(Locale::Get("date_n_girl_m_times", name, condition.Count));
    }
    case ZoneOpenConditionType::Items: {
      const auto item = FindById(data.Items, id);
      icon->SetSprite(SpriteById(item->IconResourceId));
      icon->SetActive(true);
      // Capped at the goal: with 5 needed, 7 owned reads "5/5" and 3 owned reads "3/5".
      return label->SetText(Format("{0}/{1}", std::min(item->Count, condition.Count), condition.Count));
    }
  }
}

void UIUnlockZonePopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("title", title);
  fields.Required("girlArea", girlArea);
  fields.Required("girlIcon", girlIcon);
  fields.Required("description", description);
  fields.Required("gatchaDescription", gatchaDescription);
  fields.Required("conditions", conditions);
  fields.Required("conditionTemplate", conditionTemplate);
  fields.Required("unlockButton", unlockButton);
  fields.Required("closeButton", closeButton);
}

void UIUnlockZonePopup::OnInit() {
  const auto& [girl, zone] = Data<UnlockZoneData>();
  const std::string zoneTitle = Locale::Get(zone->ZoneInfo()->TitleKey);
  title->SetText(zoneTitle);

  // The Mall has no girl to introduce, so its gacha text takes the place of the girl's area and
  // description.
  const bool isMall = zone->ZoneInfo()->Id == ZoneType::Mall;
  girlArea->SetActive(!isMall);
  description->SetActive(!isMall);
  gatchaDescription->SetActive(isMall);
  // The girl is optional, so her picture is hidden and her name is not looked up when there is
  // none.
  girlIcon->SetActive(girl != nullptr);
  if (girl) {
    SetCheckedText(*description, Locale::Get("location_and_girl_unlock", zoneTitle, Locale::Get(girl->Name)));
    girlIcon->SetSprite(girl->Icon());
  }

  for (const ZoneOpenCondition& condition : zone->Conditions) {
    Instantiate<UIZoneOpenCoditionElement>(conditionTemplate, *conditions)->Init(condition);
  }
  // Needs every condition at once, while each row above shows only its own result.
  unlockButton->SetInteractable(AreAllConditionsMet(*zone));
  ConfirmOn(unlockButton);
  CancelOn(closeButton);
}

}  // namespace velmora
