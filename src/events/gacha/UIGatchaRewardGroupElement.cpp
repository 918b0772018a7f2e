/*
 * Dresses the icon of one kind of prize and ties it to a tooltip. Init remembers the kind and, if
 * PrizesOf finds a prize of it, sets the sprite and the tap; OnClick later hands the same kind and
 * the icon's world position to the tooltip manager.
 */
#include "events/gacha/UIGatchaRewardGroupElement.h"

#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/gacha/GachaRules.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr const char* POWER_UPS_ICON = "gatcha_group_power_ups";
constexpr const char* GIRL_ICON = "gatcha_group_girl";
constexpr const char* PHOTO_ICON = "gatcha_group_photo";
constexpr const char* OUTFIT_ICON = "gatcha_group_outfit";
constexpr const char* ANIMATED_PHOTO_ICON = "gatcha_group_animation";

const char* IconOf(GatchaRewardType type) {
  switch (type) {
    case GatchaRewardType::Girl: return GIRL_ICON;
    case GatchaRewardType::Photo: return PHOTO_ICON;
    case GatchaRewardType::Outfit: return OUTFIT_ICON;
    case GatchaRewardType::Animation: return ANIMATED_PHOTO_ICON;
    // Items, like a value not named here, get the power-ups icon after the switch.
    case GatchaRewardType::Item: break;
  }
  return POWER_UPS_ICON;
}

}  // namespace

void UIGatchaRewardGroupElement::Describe(Fields& fields) {
  fields.Required("rewardIcon", rewardIcon);
  fields.Required("button", button);
}

void UIGatchaRewardGroupElement::Init(GatchaRewardType groupType) {
  type = groupType;
  // Leaves early, so an element without prizes has neither its sprite set nor its tap bound.
  if (PrizesOf(StaticData::Data(), type).empty()) return SetActive(false);
  rewardIcon->SetSprite(SpriteById(IconOf(type)));
  button->OnClick.Replace(this, &UIGatchaRewardGroupElement::OnClick);
}

void UIGatchaRewardGroupElement::OnClick() {
  Tooltips().ShowGatchaGroupTooltip(type, GetNode().WorldPosition());
}

}  // namespace velmora
