// Zones, energy, skills and the photo gallery.
#include "localserver/actions/Actions.h"
#include "wire/Store.h"

namespace velmora::localserver {
namespace {

constexpr int ENERGY_REFILL_PRICE = 20;
constexpr int SKILL_TUTORIAL_STEP = 110;

// The parameter is text that holds a girl id or an item id, depending on the type; ReachDay does
// not read it. The value is a minimum, so reaching it exactly is enough.
bool IsMet(const Player& player, const SRIStaticDataZoneOpenCodition& condition) {
  switch (condition.type) {
    case ZoneOpenConditionType::DateGirl:
      return ValueOr(player.progress.girls, std::stoi(condition.parameter)).hearts >= condition.value;
    case ZoneOpenConditionType::ReachDay: return player.progress.day >= condition.value;
    case ZoneOpenConditionType::Items: return player.Count(std::stoi(condition.parameter)) >= condition.value;
  }
  // A condition of any other type counts as unmet, which keeps its zone locked.
  return false;
}

/// The Mall only advertises the girl that its gacha may give.
bool Brings(const SRIStaticDataZone& zone, int girl) {
  return zone.id != ZoneType::Mall && zone.unlocked_girls_ids && Has(*zone.unlocked_girls_ids, girl);
}

void UnlockZone(Player& player, const ServerUnlockZoneRequestData& request) {
  const SRIStaticDataZone& zone = Known(*player.wire.zone, request.zone_id, "Unknown zone");
  Require(!player.progress.zones.contains(request.zone_id), "That zone is open already");
  Require(!zone.available_soon, "That zone is not built yet");
  for (const auto& [id, condition] : zone.open_conditions)
    Require(IsMet(player, condition), "A condition is not met");
  // This moment does two jobs: its presence marks the zone as open, and GetZoneRevenue measures
  // the first income interval from it.
  player.progress.zones[request.zone_id] = player.now;
  for (int girl : zone.unlocked_girls_ids.value_or(std::vector<int>())) {
    if (Brings(zone, girl)) player.GiveGirl(girl);
  }
}

// Gives a girl on request, provided that at least one zone the player has opened brings her.
void UnlockGirl(Player& player, const ServerUnlockGirlRequestData& request) {
  Require(std::ranges::any_of(*player.wire.zone,
                              [&](const auto& zone) {
                                return player.progress.zones.contains(zone.first) &&
                                       Brings(zone.second, request.girl_id);
                              }),
          "No open zone brings that girl");
  player.GiveGirl(request.girl_id);
}

/// The client always names zone 0, so the choice is left to her.
void UpdateGirlZone(Player& player, const ServerUpdateGirlZoneRequestData& request) {
  player.Girl(request.girl_id);
  // During the tutorial the request succeeds but moves nobody.
  if (player.IsTutorialOver()) player.MoveGirl(request.girl_id);
}

void GetZoneRevenue(Player& player, const ServerGetZoneRevenueRequestData& request) {
  const SRIStaticDataZone& zone = Known(*player.wire.zone, request.zone_id, "Unknown zone");
  const Moment since = Known(player.progress.zones, request.zone_id, "That zone is locked");
  // The slack lets a claim arrive up to CLOCK_SLACK before the interval has passed. A zone without
  // revenue is refused however long it has been open.
  Require(zone.revenue > 0 && player.now + CLOCK_SLACK >= since + zone.interval,
          "There is no income to collect");
  // The next interval starts at the claim, not at the end of the last one, so waiting for three
  // intervals still pays the revenue once.
  player.progress.zones[request.zone_id] = player.now;
  player.GiveItem(CASH_ITEM, zone.revenue);
}

void RefillEnergy(Player& player) {
  // Checked before Pay, so that nobody is charged for a refill of full energy.
  Require(player.progress.energy < player.content.Balance().max_energy_count, "The energy is full");
  player.Pay(CurrencyType::Hard, ENERGY_REFILL_PRICE);
  player.GiveEnergy(player.content.Balance().max_energy_count);
}

void UpgradeUserSkill(Player& player, const ServerUpgradeUserSkillRequestData& request) {
  const SRIStaticDataSkill& skill = Known(*player.wire.skill, request.skill_id, "Unknown skill");
  int& level = player.progress.skills[skill.id];
  // Upgrades are keyed by the level they lead to: at level 2 entry 3 is looked up and its cost is
  // paid. When there is no such entry the skill is at its top.
  const SRIStaticDataSkillUpgrade& next = Known(skill.skill_upgrades, level + 1, "That skill is at its top");
  player.Pay(CurrencyType::Soft, player.Promoted(CurrencyType::Soft, next.cost));
  // The reference points into the saved progress, so this raises the stored level. It comes after
  // Pay so that a refused payment leaves the level as it was.
  ++level;
  // A tutorial resumed at this step would ask for the next level, which the player may not afford.
  player.NoteTutorialStep(SKILL_TUTORIAL_STEP);
}

void UpdateGallerySize(Player& player, const ServerUpdateGallerySizeRequestData& request) {
  // The request only chooses a pack by its size; currency and price come from the server's own
  // table. A missing size is looked up as 0.
  const auto pack = std::ranges::find(GALLERY_PACKS, request.size.value_or(0), &GalleryPack::Size);
  Require(pack != GALLERY_PACKS.end(), "Unknown gallery pack");
  player.Pay(pack->Currency, player.Promoted(pack->Currency, pack->Price));
  player.progress.gallery_size += pack->Size;
}

void ToggleFavoritePhoto(Player& player, const ServerSetPhavoritePhotoRequestData& request) {
  Require(Has(player.progress.photos, request.photo_id), "That photo is not in the gallery");
  std::vector<int>& favorites = player.progress.favorite_photos;
  // std::erase returns how many entries it removed. Zero means the photo was not a favorite yet,
  // so it becomes one; otherwise the removal was the whole change.
  if (std::erase(favorites, request.photo_id) == 0) favorites.push_back(request.photo_id);
}

}  // namespace

void AddTownActions(Actions& actions) {
  actions.Add(UnlockZone);
  actions.Add(UnlockGirl);
  actions.Add(UpdateGirlZone);
  actions.Add(GetZoneRevenue);
  // RefillEnergy takes no request data, and it is the one action here that is registered under an
  // explicit name.
  actions.Add(REFILL_ENERGY_ACTION, RefillEnergy);
  actions.Add(UpgradeUserSkill);
  actions.Add(UpdateGallerySize);
  actions.Add(ToggleFavoritePhoto);
}

}  // namespace velmora::localserver
