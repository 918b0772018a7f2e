/*
 * Settles the purchase of a shop pack, found by its Google Play product id. BuyPack makes sure the
 * pack may be sold now, then adds to the spending total, gives the items and girls and last adds
 * league points. No Require follows the first change to the account.
 */
#include "localserver/actions/Actions.h"

namespace velmora::localserver {
namespace {

/// The running promotion that offers the pack.
std::optional<int> PromoOffering(const Player& player, int pack) {
  for (const auto& [id, promo] : *player.wire.promo) {
    for (const auto& [number, position] : promo.promo_positions) {
      if (position.origin_shop_pack_id == pack && player.Running(HappeningKind::Promo, id)) return id;
    }
  }
  return std::nullopt;
}

}  // namespace

void BuyPack(Player& player, std::string_view productId) {
  const auto found = std::ranges::find_if(
      *player.wire.shop_pack, [&](const auto& pack) { return pack.second.google_play_id == productId; });
  Require(found != player.wire.shop_pack->end(), "Unknown product");
  const SRIStaticDataShopPack& pack = found->second;
  const std::optional<int> promo = PromoOffering(player, pack.id);
  // A pack marked is_promo needs a running promotion that lists it; other packs pass without one.
  Require(!pack.is_promo || promo, "That offer is over");

  Account& account = player.progress.account;
  // Under a running promotion a starter pack ends that promotion and is not noted in bought_packs.
  if (pack.type == ShopPackType::StarterPack && promo) {
    player.Finish(HappeningKind::Promo, *promo);
  } else if (pack.type == ShopPackType::StarterPack) {
    Require(!Has(account.bought_packs, pack.id), "That pack is sold only once");
    account.bought_packs.push_back(pack.id);
  }
  account.spent_in_store += pack.int_price;
  for (const auto& [id, position] : pack.positions) {
    if (position.item_id) player.GiveItem(*position.item_id, position.count);
    if (position.girl_id) player.GiveGirl(*position.girl_id);
  }
  if (const std::optional<int> event = player.FirstRunning(HappeningKind::PuzzleEvent)) {
    // int_price is the whole price times 100, hence the division: price 5 at 20 points per dollar
    // gives 20 * 500 / 100 = 100.
    player.AddLeaguePoints(
        static_cast<int>(player.wire.puzzle_event->at(*event).score_per_dollars * pack.int_price / 100));
  }
}

}  // namespace velmora::localserver
