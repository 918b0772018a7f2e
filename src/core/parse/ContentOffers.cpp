/*
 * Fills the quests, shop packs and promotions of StaticData from the static content. Quests and
 * shop packs are required: a missing section is logged and read as empty, which clears the old
 * list, while missing promotions leave the old ones in place. The lines of a pack are copies
 * granted by the item index, so the index must be built from the catalogue before ParseOffers is
 * called.
 */
#include "core/parse/ContentSteps.h"

namespace velmora {
namespace {

constexpr int NO_QUEST = -1;

auto MakeGoal(const SRIStaticDataQuestGoal& source) {
  return Share(QuestGoalInfo{.Id = source.id,
                             .Type = source.type,
                             .Parameters = source.parameters,
                             .GoalValue = source.goal_value,
                             .SkipCost = source.skip_cost});
}

QuestRewardInfo MakeQuestReward(const SRIStaticDataQuestReward& source) {
  return {.Type = source.type,
          .Count = source.count,
          .Parameters = source.parameters,
          .IntParameter = source.parameter};
}

// Each quest leaves here with -1 as its next quest, so no chain between quests exists yet after
// this step.
auto MakeQuest(const SRIStaticDataQuest& source) {
  return Share(QuestInfo{.TitleKey = source.title,
                         .Id = source.id,
                         .Type = source.type,
                         .Priority = source.priority,
                         .NextQuestId = NO_QUEST,
                         .Group = source.group,
                         .Rewards = Convert(source.rewards, MakeQuestReward),
                         .Goals = Convert(source.goals, MakeGoal),
                         .IsDaily = source.is_daily,
                         .IsMain = source.is_main});
}

// Discount and profit arrive as percentages and are kept as fractions, so 25 becomes 0.25; the
// float divisor rules out integer division. A promo pack starts inactive and any other pack starts
// active.
auto MakeShopPack(const SRIStaticDataShopPack& source, const ItemIndex& items) {
  ShopPackInfo pack{.GooglePlayId = source.google_play_id,
                    .Id = source.id,
                    .Type = source.type,
                    .StockType = source.stock_type,
                    .ShopProductType = source.product_type,
                    .Discount = source.discount / 100.f,
                    .Price = source.price,
                    .IntPrice = source.int_price,
                    .AppStoreId = source.app_store_id,
                    .Profit = source.profit / 100.f,
                    .IsPromo = source.is_promo,
                    .IsActive = !source.is_promo,
                    .ShopImage = source.shop_image_id};
  for (const auto& [key, position] : source.positions) {
    // This comes before the item check so that a position with a girl but no item still counts. If
    // several positions name a girl, the last one in map order is kept.
    if (position.girl_id) pack.GirlId = position.girl_id;
    if (!position.item_id) continue;
    if (auto line = items.Grant(*position.item_id, position.count)) {
      // From here on the line's Id is that of the position, not of the item. Grant made a copy, so
      // the catalogue item keeps its own id.
      line->Id = position.id;
      pack.Items.push_back(std::move(line));
    }
  }
  return Share(std::move(pack));
}

PromoPosition MakePromoPosition(const SRIStaticDataPromoItem& source) {
  return {.OriginShopPack = source.origin_shop_pack_id, .GhostShopPack = source.ghost_shop_pack_id};
}

auto MakePromo(const SRIStaticDataPromo& source) {
  auto promo = Share(PromoInfo{.Id = source.id,
                               .TitleKey = source.title,
                               .DescriptionKey = source.description,
                               .ImageURL = source.image_url,
                               .Type = source.type,
                               .ShopPreviewOrder = source.shop_preview_order,
                               .IconURL = source.icon_url,
                               .Value = source.value,
                               .Positions = Convert(source.promo_positions, MakePromoPosition),
                               .Priority = source.priority});
  // The remaining time is not taken from the source record; a new promotion starts with 0.
  promo->SetTimeToEnd(0);
  return promo;
}

}  // namespace

void ParseOffers(StaticData& data, const SRIStaticData& content, const ItemIndex& items) {
  data.Quests = Convert(Required(content.quest, "quest"), MakeQuest);
  data.ShopPacks = Convert(Required(content.shop_pack, "shop_pack"),
                           [&](const SRIStaticDataShopPack& pack) { return MakeShopPack(pack, items); });
  if (content.promo) data.Promo = Convert(*content.promo, MakePromo);
}

}  // namespace velmora
