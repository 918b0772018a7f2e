/*
 * Writes the girls' lists of a profile into the girls' definitions. One helper walks each optional
 * list, finds the girl by the entry's own id and hands both to a small apply function; an absent
 * list changes nothing. Open super dates and available outfits are derived from other state, so
 * they are worked out after the items they depend on. Facts, gifts and super-date items are only
 * switched on by the apply functions, so ForgetUnlisted must run first when a list is to replace
 * the old state.
 */
#include <algorithm>
#include <unordered_set>

#include "core/parse/ProfileSteps.h"
#include "core/resources/AssetBundleManager.h"

namespace velmora {
namespace {

/// Calls `apply(girl, entry)` for each entry of the map that names a known girl.
template <class Entry, class Apply>
void ForEachGirlEntry(const StaticData& data, const std::optional<IdMap<Entry>>& map, Apply apply) {
  if (!map) return;
  for (const auto& [key, entry] : *map) {
    if (const auto girl = FindById(data.Girls, entry.girl_id)) apply(*girl, entry);
  }
}

void ApplyUpgrade(GirlStaticData& girl, const SRIProfileGirlUpgrade& entry) {
  const auto track = FindBy(girl.GemUpgrades, &GirlUpgrade::UpgradeType, entry.gem_id);
  if (track) track->CurrentUpgradeLevel = entry.upgrade_level;
}

void ApplyFact(GirlStaticData& girl, const SRIProfileGirlFact& entry) {
  if (const auto fact = FindById(girl.Facts, entry.girl_fact_id)) fact->IsOpen = true;
}

void ApplySuperDateItem(GirlStaticData& girl, const SRIProfileSuperDatingItem& entry) {
  // The item is searched for within the entry's level only, so the same item id in another level
  // stays as it is.
  const auto level = FindBy(girl.SuperDateData, &SuperDateStaticData::Level, entry.level);
  if (!level) return;
  if (const auto item = FindBy(level->ItemsToUnlock, &ItemToUnlock::ItemsId, entry.item_id))
    item->Unlocked = true;
}

void ApplyAffection(GirlStaticData& girl, const SRIProfileAffection& entry) {
  const auto affection = FindById(girl.Affections, entry.affection_id);
  if (!affection) return;
  affection->CurrentProgress = entry.current_progress;
  affection->CompleteState = entry.state;
}

void ApplyGift(GirlStaticData& girl, const SRIProfileGirlGift& entry) {
  if (const auto gift = FindById(girl.Gifts, entry.gift_id)) gift->Owned = true;
}

void ApplyState(GirlStaticData& girl, const SRIProfileGirl& entry) {
  girl.State = entry.available_status;
  AssetBundleManager::Instance().TryLoadGirl(girl);  // Which bundles she needs depends on her state.
  girl.CurrentDate = entry.dating_level;
  girl.CorrectQuestionAnswersCount = entry.correct_answer_counter;
  girl.CurrentEnergy = entry.current_energy;
  girl.CurrentSuperDate = entry.super_dating_level;
  girl.IsFirstDialogFinished = entry.is_open_dialog_finished;
  girl.CurrentZone = entry.current_zone_id;
  girl.DatingMissingCurrentCount = entry.dating_missing_count;
  // Becomes null when none of her outfits has this id.
  girl.CurrentOutfit = FindById(girl.Outfits, entry.current_outfit_id);
}

/// A level is open when each of its items is unlocked and still listed, for whichever girl and level.
void UpdateOpenSuperDates(const StaticData& data, const IdMap<SRIProfileSuperDatingItem>& handedOver) {
  std::unordered_set<int> listedItems;
  for (const auto& [key, entry] : handedOver) listedItems.insert(entry.item_id);
  const auto isPaid = [&](const auto& item) { return item->Unlocked && listedItems.contains(item->ItemsId); };
  for (const auto& girl : data.Girls) {
    // If a level needs items 3 and 7 and both are unlocked, but the list holds only 3, the level
    // is closed. A level without items counts as open, because all_of is true for an empty range.
    for (const auto& level : girl->SuperDateData)
      level->IsOpen = std::ranges::all_of(level->ItemsToUnlock, isPaid);
  }
}

void UpdateAvailableOutfits(const StaticData& data) {
  for (const auto& girl : data.Girls) {
    for (const auto& outfit : girl->Outfits) outfit->IsAvailable = outfit->Item->Count > 0;
  }
}

}  // namespace

void ForgetUnlisted(StaticData& data, const SRIProfile& profile) {
  for (const auto& girl : data.Girls) {
    // Each kind is reset only if the profile carries its list; otherwise nothing would switch it
    // on again. The levels' IsOpen needs no reset here, since UpdateOpenSuperDates recomputes it
    // whenever the item list is present.
    if (profile.player_girl_fact) {
      for (const auto& fact : girl->Facts) fact->IsOpen = false;
    }
    if (profile.player_girl_gift) {
      for (const auto& gift : girl->Gifts) gift->Owned = false;
    }
    if (profile.player_super_dating_item) {
      for (const auto& level : girl->SuperDateData) {
        for (const auto& item : level->ItemsToUnlock) item->Unlocked = false;
      }
    }
  }
}

void ParseGirlProgress(StaticData& data, const SRIProfile& profile) {
  ForEachGirlEntry(data, profile.player_girl_upgrade, ApplyUpgrade);
  ForEachGirlEntry(data, profile.player_girl_fact, ApplyFact);
  ForEachGirlEntry(data, profile.player_super_dating_item, ApplySuperDateItem);
  // Has to follow the step above, because it reads the Unlocked flags written there.
  if (profile.player_super_dating_item) UpdateOpenSuperDates(data, *profile.player_super_dating_item);
  ForEachGirlEntry(data, profile.player_girl_affection, ApplyAffection);
  // Depends on no list of its own: item counts may have changed even when the profile says nothing
  // about the girls.
  UpdateAvailableOutfits(data);
  ForEachGirlEntry(data, profile.player_girl, ApplyState);
  ForEachGirlEntry(data, profile.player_girl_gift, ApplyGift);
}

}  // namespace velmora
