#include "events/gacha/PrizeAnnouncement.h"

#include "core/resources/AssetBundleManager.h"
#include "events/gacha/GachaRules.h"
#include "girls/photos/NewPhotoPopupData.h"
#include "map/quests/QuestRules.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

constexpr int ANNOUNCEMENT_WEIGHT = 2;
constexpr int ANNOUNCEMENT_ORDER = 260;

void AnnouncePicture(const NewPhotoPopupData& picture) {
  if (!picture.girl || !AssetBundleManager::Instance().IsGirlFullLoaded(picture.girl->Id)) return;
  const auto view = [picture] {
    Popups().ShowPopup(UIpopupType::PhotoPopup, picture, PHOTO_VIEWER_WEIGHT, {}, {}, ANNOUNCEMENT_ORDER);
  };
  Popups().ShowPopup(UIpopupType::NewPhotoPopup, picture, ANNOUNCEMENT_WEIGHT, {&Popups(), view}, {},
                     ANNOUNCEMENT_ORDER);
}

}  // namespace

void AnnouncePrize(const GatchaRewardInfo& prize, int photoId) {
  const StaticData& data = StaticData::Data();
  switch (prize.Type) {
    case GatchaRewardType::Item: break;
    case GatchaRewardType::Girl:
      if (const auto girl = FindById(data.Girls, prize.Parameter)) {
        // A visit leaves for her dialog, which the gacha must not come back to cover.
        Popups().ShowPopup(
            UIpopupType::NewGirlPopup, girl, ANNOUNCEMENT_WEIGHT, [] { Popups().HideAll(); }, {},
            ANNOUNCEMENT_ORDER);
      }
      break;
    case GatchaRewardType::Outfit:
      if (const auto girl = WearerOfOutfit(data, prize.Parameter)) {
        AnnouncePicture({.type = NewPhotoType::Outfit,
                         .girl = girl,
                         .outfitData = FindById(girl->Outfits, prize.Parameter)});
      }
      break;
    case GatchaRewardType::Photo:
    case GatchaRewardType::Animation:
      if (const auto photo = FindById(data.Photos, photoId))
        AnnouncePicture(
            {.type = NewPhotoType::Photo, .girl = SenderOfPhoto(data, photoId), .photoData = photo});
      break;
  }
}

}  // namespace velmora
