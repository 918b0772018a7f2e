/*
 * Applies the optional player-state maps of a profile in a fixed order, then has the map area and
 * the main data refresh themselves. Most maps write into the shared definitions, but messages
 * become copies in the player's data, and zone timers go to the running zones. The maps differ in
 * what they do to records they do not name: items, photos, quests and promotions are reset first,
 * whereas skills, zones and tutorial steps keep what they had.
 */
#include <algorithm>

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/parse/ProfileSteps.h"
#include "core/util/TimeUtil.h"

namespace velmora {
namespace {

/// The map is the whole inventory, but an empty one changes nothing.
void ParseItems(StaticData& data, const IdMap<SRIProfileItem>& entries) {
  if (entries.empty()) return;
  IdMap<int> counts;
  for (const auto& [key, entry] : entries) {
    // The first entry for an item wins: two entries for the same item with counts 3 and 9 leave it
    // at 3, not 12.
    if (!counts.contains(entry.item_id)) counts[entry.item_id] = entry.count;
  }
  // Walks the definitions rather than the entries, so that an item missing from the map drops to
  // 0.
  for (const auto& item : data.Items) item->Count = counts[item->Id];
}

void ParseMessages(const StaticData& data, const IdMap<SRIProfileMessage>& entries) {
  Records<MessageStaticData>& received = PlayerData().Messages;
  received.clear();
  for (const auto& [key, entry] : entries) {
    const auto definition = FindById(data.Messages, entry.message_id);
    if (!definition) continue;
    // The player's state goes into a copy, so the shared definition keeps its own order and open
    // flag.
    MessageStaticData& message = *received.emplace_back(definition->Copy());
    message.GettingOrder = entry.getting_order;
    message.IsOpen = true;
  }
}

void ParsePhotos(StaticData& data, const IdMap<SRIProfilePhoto>& entries) {
  // An empty map closes all photos, unlike an empty item map. Only IsOpen is reset; a photo that
  // is not listed keeps its order and favourite flag.
  for (const auto& photo : data.Photos) photo->IsOpen = false;
  for (const auto& [key, entry] : entries) {
    const auto photo = FindById(data.Photos, entry.photo_id);
    if (!photo) continue;
    photo->GettingOrder = entry.getting_order;
    photo->IsOpen = true;
    photo->IsFavorite = entry.is_favourite;
  }
}

void ParseSkills(StaticData& data, const IdMap<SRIProfileSkillUpgrade>& entries) {
  for (const auto& [key, entry] : entries) {
    if (const auto skill = FindById(data.UserSkills, entry.skill_id))
      skill->CurrentUpgrade = entry.current_skill_level;
  }
}

void ParseTutorialSteps(const IdMap<SRIProfileTutorialStep>& entries) {
  for (const auto& [key, entry] : entries) {
    Areas().Tutorial.CompleteTutorialStep(entry.tutorial_step, /*complete=*/true, /*isForce=*/true);
  }
}

void ParseZoneAvailability(StaticData& data, const IdMap<SRIProfileZone>& entries) {
  for (const auto& [key, entry] : entries) {
    if (const auto zone = FindById(data.Zones, entry.zone_id)) zone->IsAvaliable = entry.is_available;
  }
}

void ParseQuests(StaticData& data, const IdMap<SRIProfileQuest>& entries) {
  // Quests that are not listed fall back to None, but the progress of their goals is left as it
  // was.
  for (const auto& quest : data.Quests) quest->CompleteState = QuestCompleteState::None;
  for (const auto& [key, entry] : entries) {
    const auto quest = FindById(data.Quests, entry.quest_id);
    if (!quest) continue;
    quest->CompleteState = entry.complete_state;
    for (const auto& [goalKey, progress] : entry.goals) {
      const auto goal = FindById(quest->Goals, progress.quest_goal_id);
      if (goal) goal->CurrentProgress = progress.current_progress;
    }
  }
  // Comes after the loop so that the check sees the states and goal progress of the whole map, and
  // runs for an empty map too.
  Areas().Quests.CheckCompletedQuests();
}

/// Puts the promotion's packs back as the content has them.
void EndPromo(StaticData& data, PromoInfo& promo) {
  promo.IsActive = false;
  for (const PromoPosition& position : promo.Positions) {
    if (const auto ghost = FindById(data.ShopPacks, position.GhostShopPack))
      ghost->IsActive = !ghost->IsPromo;
    if (const auto origin = FindById(data.ShopPacks, position.OriginShopPack)) {
      origin->IsActive = !origin->IsPromo;
      origin->ShopPreviewOrder = 0;
      origin->PromoType = ShopPackPromoType::None;
    }
  }
}

void StartPromo(StaticData& data, PromoInfo& promo, const SRIProfilePromo& entry) {
  promo.IsActive = true;
  promo.SetTimeToEnd(entry.time_to_end);
  promo.Allow_Popup = entry.allow_popup;
  for (const PromoPosition& position : promo.Positions) {
    // For as long as the promotion runs, the origin pack takes the place of the ghost pack in the
    // shop; EndPromo undoes this from the packs' own IsPromo flags.
    if (const auto ghost = FindById(data.ShopPacks, position.GhostShopPack)) ghost->IsActive = false;
    if (const auto origin = FindById(data.ShopPacks, position.OriginShopPack)) {
      origin->IsActive = true;
      origin->ShopPreviewOrder = promo.ShopPreviewOrder;
      if (MarkOf(promo.Type) != ShopPackPromoType::None) origin->PromoType = MarkOf(promo.Type);
    }
  }
}

void ParsePromos(StaticData& data, const IdMap<SRIProfilePromo>& entries) {
  // All promotions are ended before any is started. Ending and starting them one by one could let
  // a finished promotion reset a pack that a running one shares.
  for (const auto& promo : data.Promo) EndPromo(data, *promo);
  for (const auto& [key, entry] : entries) {
    if (const auto promo = FindById(data.Promo, entry.promo_id)) StartPromo(data, *promo, entry);
  }
}

/// The Mall is the gacha, and its timer is that of the free roll.
float SecondsToProfit(const ZoneStaticData& zone, const SRIProfileZone& entry, const SRIProfile& profile) {
  const std::chrono::duration<double> elapsed = DateDimeUtil::UtcNow() - entry.last_update_time;
  // A zone that needs 60 seconds and was updated 45 seconds ago has 15 left; after 90 seconds the
  // result would be -30 and is raised to 0. For the Mall an absent roll time counts as 0, so its
  // roll is due at once.
  const double seconds = zone.Id == ZoneType::Mall ? profile.gacha_roll_next_time.value_or(0)
                                                   : zone.TimeToProfit - elapsed.count();
  return static_cast<float>(std::max(seconds, 0.0));
}

// Needs player_zone to be present, which the caller checks. Zones without a running counterpart in
// ZonesData are skipped, so the lookup with at() finds its key.
void ParseZoneState(const StaticData& data, const SRIProfile& profile) {
  Areas().Map.PrepareZones();
  for (const auto& [key, entry] : *profile.player_zone) {
    const auto definition = FindById(data.Zones, entry.zone_id);
    if (!definition || !PlayerData().ZonesData.contains(entry.zone_id)) continue;
    const std::shared_ptr<ZoneData> zone = PlayerData().ZonesData.at(entry.zone_id);
    zone->SetProfitTimer(SecondsToProfit(*definition, entry, profile));
    zone->SetIsAvaliable(entry.is_available);
  }
}

}  // namespace

void ParseServerDynamicData(StaticData& data, const SRIProfile& profile) {
  // The girls' outfits follow the items, and the running zones follow everything that the map shows.
  if (profile.player_item) ParseItems(data, *profile.player_item);
  ParseGirlProgress(data, profile);
  if (profile.player_message) ParseMessages(data, *profile.player_message);
  if (profile.player_photo) ParsePhotos(data, *profile.player_photo);
  if (profile.player_skill_upgrade) ParseSkills(data, *profile.player_skill_upgrade);
  if (profile.player_tutorial_step) ParseTutorialSteps(*profile.player_tutorial_step);
  if (profile.player_zone) ParseZoneAvailability(data, *profile.player_zone);
  if (profile.player_quest) ParseQuests(data, *profile.player_quest);
  if (profile.player_promo) ParsePromos(data, *profile.player_promo);
  if (profile.player_zone) ParseZoneState(data, profile);
  Areas().Map.PrepareGirls();
  // Raised last, and even when every map is absent, so that listeners see the finished state.
  MainData().InvokeDataChanged();
}

}  // namespace velmora
