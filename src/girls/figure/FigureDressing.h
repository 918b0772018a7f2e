#pragma once

#include <string>
#include <vector>

#include "wire/Enums.h"

namespace velmora {

struct GirlStaticData;

/// Where a gift sits in a girl's rig.
struct GiftAttachment {
  std::string Slot;
  std::string Name;
};

/// The gifts that the player owns and that this outfit allows. A gift's icon id names its attachment:
/// "girl_3_gift_neck_icon" is "neck/girl_3_gift_neck" in the slot "neck". An id too short for that gives an
/// empty slot.
std::vector<GiftAttachment> WornGifts(const GirlStaticData& girl, OutfitType outfit);

/// The skin that a girl wears when her rig has none named after the outfit.
std::string FallbackSkin(int girlId, OutfitType outfit);

}  // namespace velmora
