/*
 * Chooses by the prize's type how a win is presented. A girl goes straight to her popup, while
 * outfits and photos pass through AnnounceIfLoaded, which drops them if the girl is unknown or not
 * fully loaded. A dropped announcement is not kept for later.
 */
#include "events/gacha/PrizeAnnouncement.h"

#include "core/resources/AssetBundleManager.h"
#include "events/gacha/GachaRules.h"
#include "girls/photos/Announcement.h"
#include "map/quests/QuestRules.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

constexpr int NEW_GIRL_WEIGHT = 2;
constexpr int ANNOUNCEMENT_ORDER = 260;

void AnnounceIfLoaded(const NewPhotoPopupData& picture) {
  // The null test has to come first, because the id is read through the same pointer.
  if (!picture.girl || !AssetBundleManager::Instance().IsGirlFullLoaded(picture.girl->Id)) return;
  AnnouncePicture(picture, {}, ANNOUNCEMENT_ORDER);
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
            UIpopupType::NewGirlPopup, girl, NEW_GIRL_WEIGHT, [] { Popups().HideAll(); }, {},
            ANNOUNCEMENT_ORDER);
      }
      break;
    case GatchaRewardType::Outfit:
      // The wearer was found by this very id, so the outfit looked up in her record below exists.
      if (const auto girl = WearerOfOutfit(data, prize.Parameter)) {
        AnnounceIfLoaded({.type = NewPhotoType::Outfit,
                          .girl = girl,
                          .outfitData = FindById(girl->Outfits, prize.Parameter)});
      }
      break;
    case GatchaRewardType::Photo:
    case GatchaRewardType::Animation:
      // Photos are found by `photoId`, not by the prize's Parameter as girls and outfits are.
      if (const auto photo = FindById(data.Photos, photoId))
        AnnounceIfLoaded(
            {.type = NewPhotoType::Photo, .girl = SenderOfPhoto(data, photoId), .photoData = photo});
      break;
  }
}

}  // namespace velmora
