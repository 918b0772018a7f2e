/*
 * Fills a prize card and fades it in or out. Init stores the prize, resets the badges, lets
 * ShowPicture turn on what the kind needs, and then sets the frame and the mark for a prize
 * already owned. Show and Hide both go through FadeTo, and a tap reads the stored prize for its
 * tooltips.
 */
#include "events/gacha/UIGatchaRewardItem.h"

#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/gacha/GachaRules.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {

void UIGatchaRewardItem::Describe(Fields& fields) {
  fields.Required("icon", icon);
  fields.Required("frame", frame);
  fields.Required("outfitIcon", outfitIcon);
  fields.Required("animationIcon", animationIcon);
  fields.Required("photoIcon", photoIcon);
  fields.Required("gainedIcon", gainedIcon);
  fields.Required("button", button);
  fields.Required("gainedFrameSprite", gainedFrameSprite);
  fields.Required("notGainedFrameSprite", notGainedFrameSprite);
}

void UIGatchaRewardItem::Init(std::shared_ptr<GatchaRewardInfo> prize, bool isGained) {
  info = std::move(prize);
  // The reset comes before ShowPicture, which does not turn off an outfit badge or a photo left by
  // an earlier prize.
  animationIcon->SetActive(false);
  outfitIcon->SetActive(false);
  photoIcon->SetActive(false);
  icon->SetActive(true);
  ShowPicture();

  button->OnClick.Replace(this, &UIGatchaRewardItem::OnClick);
  gainedIcon->SetActive(isGained);
  frame->SetSprite(isGained ? gainedFrameSprite : notGainedFrameSprite);
}

// When no record matches `Parameter`, the main icon stays on with the sprite it had, and no badge
// appears.
void UIGatchaRewardItem::ShowPicture() {
  const StaticData& data = StaticData::Data();
  switch (info->Type) {
    case GatchaRewardType::Item:
      if (const auto item = FindById(data.Items, info->Parameter))
        icon->SetSprite(SpriteById(item->IconResourceId));
      break;
    case GatchaRewardType::Girl:
      if (const auto girl = FindById(data.Girls, info->Parameter)) icon->SetSprite(girl->Icon());
      break;
    case GatchaRewardType::Outfit:
      // An outfit is shown by the icon of the girl who wears it, plus a badge.
      if (const auto girl = WearerOfOutfit(data, info->Parameter)) {
        icon->SetSprite(girl->Icon());
        outfitIcon->SetActive(true);
      }
      break;
    case GatchaRewardType::Photo:
    case GatchaRewardType::Animation:
      if (const auto photo = FindById(data.Photos, info->Parameter)) {
        photoIcon->SetSprite(photo->Icon());
        photoIcon->SetActive(true);
        icon->SetActive(false);
        animationIcon->SetActive(info->Type == GatchaRewardType::Animation);
      }
      break;
  }
}

void UIGatchaRewardItem::FadeTo(float opacity, float seconds) {
  // An earlier fade would go on changing the opacity, so it is ended first. A time of 0 sets the
  // value at once, which the group tooltip uses to hide its new entries.
  fade.Kill();
  if (seconds > 0) {
    fade = tween::Fade(GetNode(), opacity, seconds);
  } else {
    GetNode().opacity = opacity;
  }
}

void UIGatchaRewardItem::OnClick() {
  for (const std::string& text : DescribePrize(StaticData::Data(), *info))
    Tooltips().ShowTooltip(text, GetNode());
}

}  // namespace velmora
