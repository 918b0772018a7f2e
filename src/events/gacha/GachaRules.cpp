/*
 * Looks up gacha prizes in the static data it is given and keeps no state. A prize's Parameter is
 * an id, and its Type says in which table: items, girls, outfits or photos, the last for both
 * Photo and Animation. Outfits lie inside the girls' records, so they are reached through
 * WearerOfOutfit. An id that matches nothing counts as not owned and has no text.
 */
#include "events/gacha/GachaRules.h"

#include "core/localization/Locale.h"

namespace velmora {
namespace {

// Gives one text for each message with the photo: two messages give two texts, and no message
// gives none. A message whose girl is not found uses the plain key.
std::vector<std::string> DescribePhoto(const StaticData& data, int photoId, const char* senderKey,
                                       const char* plainKey) {
  std::vector<std::string> texts;
  if (!FindById(data.Photos, photoId)) return texts;
  for (const auto& message : data.Messages) {
    if (message->PhotoId != photoId) continue;
    const auto girl = FindById(data.Girls, message->GirlId);
    texts.push_back(girl ? Locale::Get(senderKey, Locale::Get(girl->Name)) : Locale::Get(plainKey));
  }
  return texts;
}

}  // namespace

Records<GatchaRewardInfo> PrizesOf(const StaticData& data, GatchaRewardType type) {
  // A copy, so the erasing below does not touch the shared table.
  Records<GatchaRewardInfo> prizes = data.GatchaRewards;
  std::erase_if(prizes, [&](const auto& prize) { return prize->Type != type || prize->IsTest; });
  return prizes;
}

std::shared_ptr<GirlStaticData> WearerOfOutfit(const StaticData& data, int outfitId) {
  for (const auto& girl : data.Girls) {
    if (FindById(girl->Outfits, outfitId)) return girl;
  }
  return nullptr;
}

bool IsPrizeOwned(const StaticData& data, const GatchaRewardInfo& prize) {
  switch (prize.Type) {
    case GatchaRewardType::Item: break;
    case GatchaRewardType::Girl: {
      // Any state other than Locked counts as owned.
      const auto girl = FindById(data.Girls, prize.Parameter);
      return girl && girl->State != GirlState::Locked;
    }
    case GatchaRewardType::Outfit: {
      const auto girl = WearerOfOutfit(data, prize.Parameter);
      // The second lookup needs no null test: WearerOfOutfit chose this girl because the same id
      // is among her outfits.
      return girl && FindById(girl->Outfits, prize.Parameter)->IsAvailable;
    }
    case GatchaRewardType::Photo:
    case GatchaRewardType::Animation: {
      const auto photo = FindById(data.Photos, prize.Parameter);
      return photo && photo->IsOpen;
    }
  }
  return false;
}

std::vector<std::string> DescribePrize(const StaticData& data, const GatchaRewardInfo& prize) {
  switch (prize.Type) {
    case GatchaRewardType::Item:
      if (const auto item = FindById(data.Items, prize.Parameter)) return {Locale::Get(item->TitleKey)};
      break;
    case GatchaRewardType::Girl:
      if (const auto girl = FindById(data.Girls, prize.Parameter)) return {Locale::Get(girl->Name)};
      break;
    case GatchaRewardType::Outfit:
      // The text names the girl who wears the outfit, not the outfit, so two outfits of one girl
      // read the same.
      if (const auto girl = WearerOfOutfit(data, prize.Parameter))
        return {Locale::Get("outfit_for", Locale::Get(girl->Name))};
      break;
    case GatchaRewardType::Photo: return DescribePhoto(data, prize.Parameter, "photo_for", "photo");
    case GatchaRewardType::Animation:
      return DescribePhoto(data, prize.Parameter, "animated_photo_for", "animated_photo");
  }
  // Reached when an item, girl or outfit prize names no record.
  return {};
}

}  // namespace velmora
