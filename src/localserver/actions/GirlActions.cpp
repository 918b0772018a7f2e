// What the player gives a girl: upgrades, gifts, outfits and the items for her super dates.
#include "localserver/actions/Actions.h"

namespace velmora::localserver {
namespace {

constexpr int GUIDE_GIRL = 4;
constexpr int GIFT_TUTORIAL_STEP = 140;

/// The first entry of the map whose record passes the test.
template <class Record, class Test>
const std::pair<int, Record>& First(const IdMap<Record>& records, const char* otherwise, Test test) {
  // The projection hands the test the record without its id. The result refers into the map
  // itself, so it is valid only as long as that map is.
  const auto found = std::ranges::find_if(records, test, &std::pair<int, Record>::second);
  Require(found != records.end(), otherwise);
  return *found;
}

// Upgrades are bought one level at a time for each gem. At level 2 the search wants the step whose
// upgrade_level is 3, and past the last defined step nothing matches, so the request is refused
// before any payment.
void UpgradeGirlSkill(Player& player, const ServerUpgradeGirlSkillRequestData& request) {
  int& level = player.Girl(request.girl_id).upgrades[request.gem_id];
  const auto& [id, next] = First(
      player.wire.girl->at(request.girl_id).girl_upgrades, "There is no such upgrade", [&](const auto& step) {
        return step.gem_id == GemType(request.gem_id) && step.upgrade_level == level + 1;
      });
  player.PayWithItems(next.item_id, next.items_to_next_level, request.is_force);
  // Raised after the payment, so a payment that throws leaves the level as it was.
  ++level;
}

void UnlockGirlGift(Player& player, const ServerUnlockGirlGiftRequestData& request) {
  GirlProgress& girl = player.Girl(request.girl_id);
  const SRIStaticDataGift& gift =
      Known(player.wire.girl->at(request.girl_id).gifts, request.gift_id, "Unknown gift");
  // Checked before paying, so a repeated request is refused rather than charged twice.
  Require(!Has(girl.gifts, gift.id), "She has that gift already");
  player.Pay(gift.currency, gift.cost);
  girl.gifts.push_back(gift.id);

  // A tutorial resumed at this step would point at a gift that cannot be bought again.
  if (request.girl_id == GUIDE_GIRL) player.NoteTutorialStep(GIFT_TUTORIAL_STEP);
}

// Collects the items for the girl's next super date, which come one per request. IsSuperDateOpen
// later compares the same list with her definition before it lets that date be completed.
void HandOverSuperDateItem(Player& player, const ServerOpenGirlSuperGameRequestData& request) {
  GirlProgress& girl = player.Girl(request.girl_id);
  Require(girl.hearts >= MAX_HEARTS, "Super dates need all her hearts");
  // Items belong to the star they lead to: a girl with 1 star is collecting for level 2. Each
  // level has its own list, so items handed over earlier don't count towards the next star.
  const int level = girl.stars + 1;
  const auto& [id, need] = First(
      player.wire.girl->at(request.girl_id).super_dating_items, "She does not need that",
      [&](const auto& item) { return item.super_dating_level == level && item.item_id == request.item_id; });
  std::vector<int>& handedOver = girl.super_date_items[level];
  Require(!Has(handedOver, need.item_id), "She has that already");
  player.PayWithItems(need.item_id, need.item_count, request.is_force);
  handedOver.push_back(need.item_id);
}

// The request names the outfit by its item, while her progress stores the outfit's own id, so the
// two must not be swapped. The item is checked but not used up, and she can change back later.
void SaveOutfit(Player& player, const ServerSaveOutfitRequestData& request) {
  GirlProgress& girl = player.Girl(request.girl_id);
  const auto& [id, outfit] =
      First(player.wire.girl->at(request.girl_id).girl_outfits, "That is not her outfit",
            [&](const auto& outfit) { return outfit.item_id == request.item_id; });
  Require(player.Count(outfit.item_id) > 0, "That outfit has not been won");
  girl.outfit = id;
}

void TakeAffectionReward(Player& player, const ServerTakeAffectionRewardRequestData& request) {
  // The request gives no girl, so she is found by searching for the one whose affections hold this
  // id. The test sees just her definition; her id comes from the map's key.
  const auto& [girl, definition] = First(*player.wire.girl, "Unknown affection", [&](const auto& girl) {
    return girl.affections.contains(request.affection_id);
  });
  const SRIStaticDataAffection& affection = definition.affections.at(request.affection_id);
  Require(player.AffectionProgress(girl, affection.type) >= affection.max_progress,
          "That goal is not reached");
  // Claims are kept in one list for all the girls, by affection id alone.
  Require(!Has(player.progress.claimed_affections, affection.id), "That reward has been taken");
  player.progress.claimed_affections.push_back(affection.id);
  for (const SRIStaticDataAffectionReward& reward : affection.rewards)
    player.GiveItem(reward.item_id, reward.count);
}

}  // namespace

void AddGirlActions(Actions& actions) {
  actions.Add(UpgradeGirlSkill);
  actions.Add(UnlockGirlGift);
  actions.Add(HandOverSuperDateItem);
  actions.Add(SaveOutfit);
  actions.Add(TakeAffectionReward);
}

}  // namespace velmora::localserver
