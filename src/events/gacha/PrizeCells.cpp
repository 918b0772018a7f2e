/*
 * Fills and animates two kinds of prize cell. The first fades and scales its graphics and names
 * its item on a click; the second shows an item's icon and title.
 */
#include "events/gacha/PrizeCells.h"

#include "core/data/ItemRecords.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {

void UIGatchaRewardElement::Describe(Fields& fields) {
  fields.Required("rewardIcon", rewardIcon);
  fields.Required("background", background);
  fields.Required("frame", frame);
  fields.Required("countText", countText);
  fields.Optional("button", button);
}

// Show and Hide both go through this list, so a graphic left out of it is not animated. The fields
// must be bound before it is called.
std::array<Graphic*, 4> UIGatchaRewardElement::Parts() const {
  return {&*rewardIcon, &*background, &*frame, &*countText};
}

void UIGatchaRewardElement::Show(float timeToShow) {
  constexpr float DIP_SCALE = 0.8f;
  for (Graphic* part : Parts()) {
    // With a time of 0.6 the fade ends at 0.3, the part reaches scale 0.8 at 0.4 and is back at 1
    // at 0.6.
    tween::Fade(*part, 1, timeToShow / 2);
    tween::Sequence(*this)
        .Append(tween::Scale(part->GetNode(), DIP_SCALE, timeToShow * 2 / 3))
        .Append(tween::Scale(part->GetNode(), 1, timeToShow / 3));
  }
}

void UIGatchaRewardElement::Hide(float timeToHide) {
  for (Graphic* part : Parts()) tween::Fade(*part, 0, timeToHide);
}

void UIGatchaRewardElement::OnClick() {
  // Without an item a click does nothing.
  if (item) Tooltips().ShowTooltip(Locale::Get(item->TitleKey), GetNode());
}

void UIGatchaRewardPair::Describe(Fields& fields) {
  fields.Required("icon", icon);
  fields.Required("text", text);
}

void UIGatchaRewardPair::Init(const std::shared_ptr<ItemStaticData>& item) {
  // A null item leaves the icon and text as they were.
  if (!item) return;
  icon->SetSprite(SpriteById(item->IconResourceId));
  text->SetText(Locale::Get(item->TitleKey));
}

}  // namespace velmora
