// Fills "Prefabs/Match/GirlPortrait", the framed picture of a girl before her zone in the match's popups.
#pragma once

#include "girls/figure/UIGirl.h"

namespace velmora {

class Image;

void ShowPortraitZone(Image& backdrop, ZoneType zone);
Ref<UIGirl> ShowPortraitFigure(Node& parent, std::shared_ptr<GirlStaticData> girl, OutfitType outfit,
                               int order);

}  // namespace velmora
