/*
 * Supplies the two layers of the portrait, a backdrop chosen by zone and a figure of the girl, and
 * hands the figure back so that a popup can animate it later.
 */
#include "match3/popups/GirlPortrait.h"

#include "core/resources/ResourceManager.h"
#include "engine/ui/Image.h"

namespace velmora {

void ShowPortraitZone(Image& backdrop, ZoneType zone) {
  // The enum's number is part of the sprite's name: value 3 asks for "zone_3_popup_image".
  backdrop.SetSprite(SpriteById(Format("zone_{0}_popup_image", static_cast<int>(zone))));
}

Ref<UIGirl> ShowPortraitFigure(Node& parent, std::shared_ptr<GirlStaticData> girl, OutfitType outfit,
                               int order) {
  constexpr float FIGURE_SCALE = 0.75f;
  // The figure shows only inside a mask, which keeps it within the frame.
  return CreateGirlFigure(parent, {.ScaleModifier = FIGURE_SCALE,
                                   .Girl = std::move(girl),
                                   .SortingOrder = order,
                                   .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                   .Outfit = outfit,
                                   .StartIdleAnimation = true});
}

}  // namespace velmora
