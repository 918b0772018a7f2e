/*
 * Fills a reward's icon, count and tooltip from an item of the catalogue or from plain values, and
 * fades its parts together. Both ways in end in the second Init, which may be called again to show
 * another reward.
 */
#include "core/widgets/RewardElement.h"

#include "core/Areas.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace velmora {

void RewardElement::Init(const ZoneReward& zoneReward) {
  if (const auto item = FindById(StaticData::Data().Items, zoneReward.ItemId)) {
    Init(item->IconResourceId, zoneReward.Count, item->TitleKey);
  } else {
    // The empty title key leaves this reward without a tooltip, as OnButtonClick checks for it.
    Init(StaticConsts::QUEST_SECRET_REWARD_ICON_RES_ID, zoneReward.Count, "");
  }
}

void RewardElement::Init(const std::string& resourceId, int itemCount, std::string tooltipKey) {
  tooltipId = std::move(tooltipKey);
  if (icon) icon->SetSprite(SpriteById(resourceId));
  if (count) {
    count->SetText(ToText(itemCount));
    count->SetActive(itemCount > 0);
  }
  // Replaced rather than added, so that a repeated Init does not open the tooltip twice for one
  // tap.
  if (button) button->OnClick.Replace(this, &RewardElement::OnButtonClick);
}

void RewardElement::Describe(Fields& fields) {
  fields.Optional("icon", icon);
  fields.Optional("count", count);
  fields.Optional("button", button);
  fields.Optional("background", background);
  fields.Optional("frame", frame);
}

void RewardElement::FadeTo(float alpha, float seconds) {
  for (const Ref<Graphic>& part : std::initializer_list<Ref<Graphic>>{frame, background, icon, count}) {
    if (!part) continue;
    // A fade still running would go on writing the alpha against the new one, as when Hide follows
    // Show quickly.
    tween::KillAll(*part);
    tween::Fade(*part, alpha, seconds);
  }
}

void RewardElement::OnButtonClick() {
  if (!tooltipId.empty()) Areas().Tooltips.ShowTooltip(Locale::Get(tooltipId), GetNode());
}

}  // namespace velmora
