/*
 * Builds one GirlStaticData for each girl in the content, joining her own record with the shared
 * facts and replicas and with the item catalogue. ParseGirls first indexes the replicas by id,
 * then converts the girls one by one and lets the helpers fill the nested lists. A reference that
 * cannot be resolved drops its entry, or leaves a fact's answer empty, and the rest of the girl is
 * still built. Lists keep the order of their source maps, except that outfits are sorted by type.
 */
#include <algorithm>
#include <functional>

#include "core/parse/ContentSteps.h"
#include "engine/base/Format.h"

namespace velmora {
namespace {

/// What a girl has until the profile says otherwise.
constexpr int INITIAL_ENERGY = 10;

/// Facts name a replica by its `id` field, which need not be its key.
using ReplicasById = std::unordered_map<int, const SRIStaticDataReplica*>;

GirlZoneData MakeZoneWeight(const SRIStaticDataGirlZone& source) {
  return {.ZoneType = source.zone_id, .Weight = source.weight};
}

DateData MakeDateGoal(const SRIStaticDataDateData& source) {
  return {.Level = source.level, .GoalScore = source.goal};
}

GiftModifierData MakeGiftModifier(const SRIStaticDataGiftModifier& source) {
  return {.Type = source.type, .Value = source.percent_value};
}

auto MakeGift(const SRIStaticDataGift& source) {
  return Share(GiftStaticData{.Id = source.id,
                              .IconResourceId = source.icon,
                              .CurrencyCostType = source.currency,
                              .CurrencyCostValue = source.cost,
                              .Modifiers = Convert(source.gift_modifiers, MakeGiftModifier),
                              .TitleKey = source.title,
                              .GirlId = source.girl_id});
}

/// Every girl has every shared fact; her own records fill in those that she can tell.
Records<GirlFact> MakeFacts(const SRIStaticDataGirl& girl, const IdMap<SRIStaticDataFact>& sharedFacts,
                            const ReplicasById& replicas) {
  // The shared facts are turned into new records for each girl because the loop below writes into
  // them. One common list would let the answers of one girl show up on another.
  Records<GirlFact> facts = Convert(sharedFacts, [](const SRIStaticDataFact& source) {
    return Share(GirlFact{.id = source.id, .TitleKey = source.title});
  });
  for (const auto& [key, source] : girl.girl_facts) {
    const auto fact = FindById(facts, source.fact_id);
    if (!fact) continue;
    // An unknown replica leaves the answer key empty, but the description and the next dialog are
    // still filled in.
    const auto replica = replicas.find(source.replica_to_open_id);
    fact->AnswerToOpenFactKey = replica == replicas.end() ? "" : replica->second->value;
    fact->DescriptionKey = source.description;
    fact->NextDialogId = source.next_dialog_stage_id;
  }
  return facts;
}

Records<GirlUpgrade> MakeUpgradeTracks(const SRIStaticDataGirl& girl) {
  Records<GirlUpgrade> tracks;
  // The four tracks are made up front, in this order, so a girl has all of them even when she has
  // no upgrades for a colour. An upgrade for a gem outside these four finds no track and is
  // skipped.
  for (const GemType type : {GemType::Red, GemType::Green, GemType::Blue, GemType::Purple}) {
    tracks.push_back(Share(GirlUpgrade{.UpgradeType = type}));
  }
  for (const auto& [key, source] : girl.girl_upgrades) {
    const auto track = FindBy(tracks, &GirlUpgrade::UpgradeType, source.gem_id);
    if (!track) continue;
    // Levels are appended in map order and are not sorted by UpgradeLevel, so a reader should not
    // take the position in the list for the level.
    track->Upgrades.push_back({.UpgradeLevel = source.upgrade_level,
                               .ScoreFactor = source.score_multiplier,
                               .ItemId = source.item_id,
                               .ItemCounts = source.items_to_next_level});
  }
  return tracks;
}

Records<ReplicInfo> MakeReplics(const SRIStaticDataGirl& girl, const IdMap<SRIStaticDataReplica>& replicas) {
  Records<ReplicInfo> lines;
  for (const auto& [key, source] : girl.girl_replicas) {
    // The id is looked up in the replica map itself, not through the id index that MakeFacts uses.
    // A record that matches no replica gives no line.
    const SRIStaticDataReplica* replica = replicas.Find(source.replica_id);
    if (!replica) continue;
    lines.push_back(
        Share(ReplicInfo{.LocalizationKey = replica->value, .Id = replica->id, .Type = replica->type}));
  }
  return lines;
}

/// A level takes its photo from its first record; a later record of the same item replaces the count.
Records<SuperDateStaticData> MakeSuperDates(const SRIStaticDataGirl& girl) {
  Records<SuperDateStaticData> levels;
  // For example, the records (level 1, item 5, count 2), (level 1, item 8, count 1) and (level 1,
  // item 5, count 3) give a single level 1 with item 5 at 3 and item 8 at 1.
  for (const auto& [key, source] : girl.super_dating_items) {
    auto level = FindBy(levels, &SuperDateStaticData::Level, source.super_dating_level);
    if (!level) {
      // The list and the local variable share the new record, so the items added below reach the
      // level in the list. The same holds for a new item and its count.
      level = levels.emplace_back(
          Share(SuperDateStaticData{.Level = source.super_dating_level, .PhotoId = source.photo_id}));
    }
    auto item = FindBy(level->ItemsToUnlock, &ItemToUnlock::ItemsId, source.item_id);
    if (!item) item = level->ItemsToUnlock.emplace_back(Share(ItemToUnlock{.ItemsId = source.item_id}));
    item->Count = source.item_count;
  }
  return levels;
}

Records<AffectionInfo> MakeAffections(const SRIStaticDataGirl& girl, const ItemIndex& items) {
  return Convert(girl.affections, [&](const SRIStaticDataAffection& source) {
    AffectionInfo affection{.Id = source.id,
                            .Type = source.type,
                            .Title = source.title,
                            .Description = source.description,
                            .Icon = source.icon,
                            .MaxProgress = source.max_progress};
    for (const SRIStaticDataAffectionReward& reward : source.rewards) {
      // Grant returns a separate copy that carries the count. A reward whose item is not in the
      // catalogue is dropped, while the affection itself stays.
      if (auto item = items.Grant(reward.item_id, reward.count)) affection.Rewards.push_back(std::move(item));
    }
    return Share(std::move(affection));
  });
}

Records<GirlOutfitInfo> MakeOutfits(const SRIStaticDataGirl& girl, const ItemIndex& items) {
  Records<GirlOutfitInfo> outfits;
  // The list is sorted by type after every insertion, which the binary search below relies on.
  // Appending an outfit at the end instead would break later searches.
  for (const auto& [key, source] : girl.girl_outfits) {
    const auto item = items.Find(source.item_id);
    if (!item) continue;
    // Going behind all of the same type keeps those in map order.
    const auto place = std::ranges::upper_bound(outfits, source.type, {}, &GirlOutfitInfo::Type);
    // If the list holds types 1, 1 and 2 and another 1 arrives, the search gives index 2, so the
    // new outfit lands behind both 1s and before the 2.
    outfits.insert(place, Share(GirlOutfitInfo{.Id = key,
                                               .Type = source.type,
                                               .Item = item,
                                               .UnlockConditionKey = source.unlock_condition_key,
                                               .AvailableGifts = source.available_gifts_ids}));
  }
  return outfits;
}

}  // namespace

Records<GirlStaticData> ParseGirls(const IdMap<SRIStaticDataGirl>& girls,
                                   const IdMap<SRIStaticDataFact>& facts,
                                   const IdMap<SRIStaticDataReplica>& replicas, const ItemIndex& items,
                                   int maxEnergy) {
  // The index points into the caller's replica map, so that map must stay unchanged until this
  // function returns. The finished girls hold copies of the texts and none of these pointers.
  ReplicasById replicasById(replicas.size());
  // When two replicas carry the same id, emplace keeps the first and ignores the later one.
  for (const auto& [key, replica] : replicas) replicasById.emplace(replica.id, &replica);

  // Taking the key as well as the record makes Convert pass both, and the key becomes the girl's
  // id. It also forms the dialog title, so key 12 gives "girl_12_sd". Every girl starts Locked and
  // with the initial energy, whatever maximum the caller passes.
  return Convert(girls, [&](int id, const SRIStaticDataGirl& source) {
    return Share(GirlStaticData{
        .Name = source.name,
        .Id = id,
        .Description = source.description,
        .FavoriteGem = source.most_preferred_gem_color,
        .UnfavoriteGem = source.least_preferred_gem_color,
        .State = GirlState::Locked,
        .CurrentEnergy = INITIAL_ENERGY,
        .MaxEnergy = maxEnergy,
        .PhoneIconResourceId = source.phone_icon,
        .MapIconResourceId = source.map_icon,
        .FullResourceId = source.prefab,
        .SuperDateData = MakeSuperDates(source),
        .MaxDateCount = source.max_dating_level,
        .Facts = MakeFacts(source, facts, replicasById),
        .GemUpgrades = MakeUpgradeTracks(source),
        .Replics = MakeReplics(source, replicas),
        .Dialogs = Convert(source.girl_dialogs, std::mem_fn(&SRIStaticDataGirlDialog::next_stage_id)),
        .FirstDialogStageTitle = Format("girl_{0}_sd", id),
        .DefaultZone = source.default_zone_id,
        .ZoneWeights = Convert(source.girl_zones, MakeZoneWeight),
        .Gifts = Convert(source.gifts, MakeGift),
        .DatingMissingMaxCount = source.dating_missing_max_count,
        .OpenConditionKey = source.open_condition,
        .GirlModifier = source.girl_modifier,
        .GiftModifier = source.gift_modifier,
        .DateData = Convert(source.date_data, MakeDateGoal),
        .Affections = MakeAffections(source, items),
        .Outfits = MakeOutfits(source, items),
    });
  });
}

}  // namespace velmora
