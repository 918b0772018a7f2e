// The pictures that records name. They are fetched anew each time, since a bundle may have come meanwhile.
#include "core/data/GirlRecords.h"
#include "core/data/StaticConsts.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Template.h"

namespace velmora {
namespace {

SpritePtr SpriteOrSecret(const std::string& resourceId) {
  const SpritePtr sprite = SpriteById(resourceId);
  return sprite ? sprite : SpriteById(StaticConsts::QUEST_SECRET_REWARD_ICON_RES_ID);
}

}  // namespace

SpritePtr GirlStaticData::Icon() const { return SpriteById(PhoneIconResourceId); }

SpritePtr GirlStaticData::MapIcon() const { return SpriteById(MapIconResourceId); }

SpritePtr GiftStaticData::Icon() const { return SpriteById(IconResourceId); }

SpritePtr PhotoStaticData::Icon() const { return SpriteOrSecret(IconPhotoResId); }

SpritePtr PhotoStaticData::Photo() const { return SpriteOrSecret(PhotoResId); }

TemplatePtr PhotoStaticData::GetAnimation() const { return TemplateById(PhotoResId); }

}  // namespace velmora
