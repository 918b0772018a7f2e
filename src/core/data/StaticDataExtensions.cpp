/*
 * Applies the player's actions to the local data in place, so that the screens can show them
 * before the server answers. A typical call finds its record by id, changes it and passes to
 * Update, which refreshes the map and tells the listeners. The sums go through Add, so a large
 * reward ends at the limit of int and does not wrap around. Update works on the global areas and
 * main data, not on its argument.
 */
#include "core/data/StaticDataExtensions.h"

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/util/Numbers.h"

namespace velmora::StaticDataExtensions {
namespace {

/// The server may send any amount, so a sum stops at the end of the range.
void Add(int& total, int amount) { total = TruncateToInt(static_cast<double>(total) + amount); }

}  // namespace

// The girls are placed before the event goes out, so a listener that looks at the map finds them
// in their new places.
void Update(StaticData&) {
  Areas().Map.PrepareGirls();
  MainData().InvokeDataChanged();
}

void ChangeSoft(StaticData& data, int value) {
  Add(data.Profile.SoftCurrency, value);
  Update(data);
}

void ChangeHard(StaticData& data, int value) {
  Add(data.Profile.HardCurrency, value);
  Update(data);
}

void ChangeItemCount(StaticData& data, int itemId, int count) {
  if (const auto item = FindById(data.Items, itemId)) Add(item->Count, count);
  Update(data);
}

void RefillEnergy(StaticData& data, int energy) {
  data.Profile.CurrentEnergy = energy;
  Update(data);
}

void BuyPhoneMemory(StaticData& data, int photoCount) {
  Add(data.Profile.PhotoMaxCount, photoCount);
  Update(data);
}

void TakeFacebookReward(StaticData& data) {
  data.Profile.FacebookRewardTaken = true;
  Update(data);
}

void UnlockPhoto(StaticData& data, int photoId) {
  if (const auto photo = FindById(data.Photos, photoId)) photo->IsOpen = true;
  Update(data);
}

void SetFavoritePhoto(StaticData& data, int photoId, bool isFavorite) {
  if (const auto photo = FindById(data.Photos, photoId)) photo->IsFavorite = isFavorite;
}

void UpgradeSkill(StaticData& data, int skillId) {
  const auto skill = FindById(data.UserSkills, skillId);
  if (skill && !skill->Upgrades.empty()) {
    // CurrentUpgrade is an index into Upgrades. With four upgrades the last is 3: a skill at 2
    // goes to 3, and one at 3 or beyond is set to 3. The check for an empty list keeps lastLevel
    // from becoming -1.
    const int lastLevel = static_cast<int>(skill->Upgrades.size()) - 1;
    skill->CurrentUpgrade = skill->CurrentUpgrade < lastLevel ? skill->CurrentUpgrade + 1 : lastLevel;
  }
  Update(data);
}

void UpgradeGirlSkill(StaticData& data, int girlId, GemType upgradeType, bool /*isForced*/) {
  if (const auto girl = FindById(data.Girls, girlId)) {
    // The level belongs to one gem type's track, so both the girl and the track must be found;
    // otherwise only the update takes place.
    const auto track = FindBy(girl->GemUpgrades, &GirlUpgrade::UpgradeType, upgradeType);
    if (track) Add(track->CurrentUpgradeLevel, 1);
  }
  Update(data);
}

void UnlockGirlGift(StaticData& data, const std::shared_ptr<GiftStaticData>& gift) {
  if (gift) gift->Owned = true;
  Update(data);
}

void ChangeAffection(StaticData& data, int girlId, AffectionType type, int progress) {
  const auto girl = FindById(data.Girls, girlId);
  // An unknown girl and a girl without this type both end as null here, so one check covers them.
  const auto affection = girl ? FindBy(girl->Affections, &AffectionInfo::Type, type) : nullptr;
  if (!affection) return;
  Add(affection->CurrentProgress, progress);
  // Completing it again would offer its reward a second time.
  const bool isPaid = affection->CompleteState == AffectionCompleteState::RewardTaken;
  // Progress is not cut at the goal: 8 of 10 plus 5 is stored as 13 and completes it. Once the
  // reward is taken, progress still counts but the state stays.
  if (!isPaid && affection->CurrentProgress >= affection->MaxProgress) {
    affection->CompleteState = AffectionCompleteState::Complete;
  }
  Update(data);
}

void TakeAffection(StaticData& data, AffectionInfo& affection) {
  affection.CompleteState = AffectionCompleteState::RewardTaken;
  Update(data);
}

void UpdateQuestGoal(StaticData&, QuestInfo& quest, QuestGoalInfo& goal, int progress) {
  Add(goal.CurrentProgress, progress);
  const auto isReached = [](const auto& each) { return each->CurrentProgress >= each->GoalValue; };
  // The goal is changed through its reference first, so it must be one of quest.Goals to count
  // here. A quest without goals completes at once, since all_of holds for an empty list.
  if (std::ranges::all_of(quest.Goals, isReached)) quest.CompleteState = QuestCompleteState::Complete;
}

void RemoveQuest(StaticData& data, const QuestInfo& quest) {
  const auto current = FindById(data.Quests, quest.Id);
  if (!current) return;
  // The state is set on the record in data.Quests, which need not be the object passed in. The
  // record stays in the list.
  current->CompleteState = QuestCompleteState::CompleteAndTakeReward;
  Update(data);
}

GirlAndOutfit GetGirlAndOutfitInfoByItemId(const StaticData& data, int itemId) {
  for (const auto& girl : data.Girls) {
    for (const auto& outfit : girl->Outfits) {
      if (outfit->Item->Id == itemId) return {girl, outfit};
    }
  }
  return {};
}

}  // namespace velmora::StaticDataExtensions
