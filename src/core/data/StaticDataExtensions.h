#pragma once

#include "core/data/StaticData.h"

namespace velmora {

/// Changes to the player's data that are made at once, ahead of the server, whose next profile overwrites
/// them. Each ends with `Update` unless it says otherwise. An id that names no record changes nothing.
namespace StaticDataExtensions {

/// Places the girls on the map anew and raises `OnMainDataChanged`.
void Update(StaticData& data);

/// Negative values spend.
void ChangeSoft(StaticData& data, int value);
void ChangeHard(StaticData& data, int value);
void ChangeItemCount(StaticData& data, int itemId, int count);
/// Sets the energy, without the sound and the toast.
void RefillEnergy(StaticData& data, int energy);
void BuyPhoneMemory(StaticData& data, int photoCount);
void TakeFacebookReward(StaticData& data);

void UnlockPhoto(StaticData& data, int photoId);
/// No update.
void SetFavoritePhoto(StaticData& data, int photoId, bool isFavorite);

/// Stops at the skill's last level.
void UpgradeSkill(StaticData& data, int skillId);
void UpgradeGirlSkill(StaticData& data, int girlId, GemType upgradeType, bool isForced);
void UnlockGirlGift(StaticData& data, const std::shared_ptr<GiftStaticData>& gift);
/// Completes her affection of that type when it reaches its goal. No update when she has none.
void ChangeAffection(StaticData& data, int girlId, AffectionType type, int progress);
void TakeAffection(StaticData& data, AffectionInfo& affection);

/// Completes the quest when all of its goals are reached. No update.
void UpdateQuestGoal(StaticData& data, QuestInfo& quest, QuestGoalInfo& goal, int progress);
/// Marks the quest's reward as taken. No update when the quest is unknown.
void RemoveQuest(StaticData& data, const QuestInfo& quest);

struct GirlAndOutfit {
  std::shared_ptr<GirlStaticData> Girl;
  std::shared_ptr<GirlOutfitInfo> Outfit;
};

/// The first outfit that this item unlocks, with its girl; both null when there is none.
GirlAndOutfit GetGirlAndOutfitInfoByItemId(const StaticData& data, int itemId);

}  // namespace StaticDataExtensions

}  // namespace velmora
