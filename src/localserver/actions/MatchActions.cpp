// Dates, super dates and dungeon matches, with their power-ups and extra moves.
#include "localserver/actions/Actions.h"

namespace velmora::localserver {
namespace {

constexpr int DATE_ENERGY = 4;
constexpr int EXTRA_MOVES_PRICE = 9;
constexpr double EXTRA_MOVES_PRICE_GROWTH = 1.5;
constexpr size_t MAX_MATCH_ID_BYTES = 128;
/// Enough to tell a start that comes again. One older than these costs what a new match does.
constexpr size_t MATCH_IDS_KEPT = 32;
constexpr int MAX_ITEMS_AT_ONCE = 99;
/// Far more than a board can drop in one match.
constexpr int MAX_BERRIES = 1000;

/// Leaving a match sends nothing, so a new one simply takes the old one's place. A start that comes again,
/// even after others, would let the same match be paid twice.
void Open(Player& player, OpenMatch match) {
  Require(!match.id.empty() && match.id.size() <= MAX_MATCH_ID_BYTES, "That is no match id");
  std::vector<std::string>& started = player.progress.match_ids;
  Require(std::ranges::find(started, match.id) == started.end(), "That match has been started before");
  if (started.size() >= MATCH_IDS_KEPT) started.erase(started.begin());
  started.push_back(match.id);
  player.progress.match = std::move(match);
}

/// A dungeon's match is named by its event and level as well.
OpenMatch& RunningMatch(Player& player, const std::string& id, std::optional<int> dungeon = std::nullopt,
                        std::optional<int> level = std::nullopt) {
  std::optional<OpenMatch>& match = player.progress.match;
  Require(match && match->id == id && match->dungeon == dungeon && match->dungeon_level == level,
          "That match is not running");
  return *match;
}

/// The client counts a purchase only once it has the reply, so its count may lag behind but never lead.
void SellExtraMoves(Player& player, OpenMatch& match, int earlierPurchases) {
  Require(earlierPurchases >= 0 && earlierPurchases <= match.extra_moves_bought, "Wrong count of purchases");
  player.Pay(CurrencyType::Hard,
             static_cast<int>(EXTRA_MOVES_PRICE * std::pow(EXTRA_MOVES_PRICE_GROWTH, earlierPurchases)));
  match.extra_moves_bought = std::max(match.extra_moves_bought, earlierPurchases + 1);
}

// Power-ups

const SRIStaticDataItem& PowerUp(const Player& player, int id, int count) {
  const SRIStaticDataItem& item = Known(*player.wire.item, id, "Unknown item");
  Require(item.type == ItemType::PowerUp, "That is no power-up");
  Require(count > 0 && count <= MAX_ITEMS_AT_ONCE, "Wrong count");
  return item;
}

void PurchaseItem(Player& player, const ServerPurchaseItemRequestData& request) {
  const SRIStaticDataItem& item = PowerUp(player, request.item_id, request.count);
  player.Pay(item.currency, player.Promoted(item.currency, item.cost) * request.count);
  player.GiveItem(item.id, request.count);
}

void UseItem(Player& player, const ServerUseItemRequestData& request) {
  Known(*player.wire.girl, request.girl_id, "Unknown girl");
  player.TakeItem(PowerUp(player, request.item_id, request.count).id, request.count);
}

// Dates

std::optional<int> LentGirl(const Player& player) {
  const std::optional<int> loan = player.FirstRunning(HappeningKind::BorrowGirl);
  if (!loan) return std::nullopt;
  return player.wire.borrow_girl_event->at(*loan).girl_to_open_id;
}

void StartGame(Player& player, const ServerStartGameRequestData& request) {
  Open(player, {.id = request.match_id, .lent_girl = LentGirl(player)});
  player.TakeEnergy(DATE_ENERGY);
  player.AdvanceTimeOfDay();
}

void BuyExtraTurns(Player& player, const ServerBuyExtraTurnsRequestData& request) {
  SellExtraMoves(player, RunningMatch(player, request.match_id), request.power);
}

bool IsSuperDateOpen(const SRIStaticDataGirl& definition, const GirlProgress& girl) {
  const int level = std::min(girl.stars + 1, MAX_STARS);
  const std::vector<int> handedOver = ValueOr(girl.super_date_items, level);
  return girl.hearts >= MAX_HEARTS &&
         std::ranges::all_of(definition.super_dating_items, [&](const auto& need) {
           return need.second.super_dating_level != level || Has(handedOver, need.second.item_id);
         });
}

/// Gives the next heart or star with its photo, or counts a win that brings neither.
void Court(Player& player, int id, bool isSuperDate, SRICompleteGame& won) {
  GirlProgress& girl = player.progress.girls[id];
  int& level = isSuperDate ? girl.stars : girl.hearts;
  ++player.progress.dates_won;
  if (level >= (isSuperDate ? MAX_STARS : MAX_HEARTS)) {
    ++player.progress.farm_wins;
    return;
  }
  ++level;
  const int photo = PhotoId(id, girl.hearts + girl.stars);
  if (player.GivePhoto(photo)) won.photos.push_back({photo});
  if (girl.stars == MAX_STARS) player.GiveGirl(id);  // A borrowed girl now stays.
}

std::vector<SRICompleteGameReward> DrawDrops(Player& player, const SRIStaticDataZone& zone) {
  std::vector<SRICompleteGameReward> drops;
  const auto drop = [&](int item, CountRange range) {
    drops.push_back({item, player.Draw(range.least, range.most)});
  };
  const Rules& rules = player.content.Numbers;
  // The client may name a locked zone for a girl who is new, since its dialog screen needs one; its items
  // open other zones, so they are won only where the player can go.
  if (!zone.rewards.empty() && player.progress.zones.contains(static_cast<int>(zone.id))) {
    drop(zone.rewards[player.Draw(0, static_cast<int>(zone.rewards.size()) - 1)], rules.date_drop);
  }
  if (const std::optional<int> event = player.FirstRunning(HappeningKind::TimedEvent)) {
    drop(player.wire.events->at(*event).drop_item_id, rules.event_drop);
  }
  const std::optional<int> dungeon = player.FirstRunning(HappeningKind::Dungeon);
  if (dungeon && ValueOr(player.progress.dungeons, *dungeon).entered) {
    drop(player.wire.dungeon_event->at(*dungeon).zone_drop_item_id, rules.event_drop);
  }
  return drops;
}

int CashFor(const Player& player, const ServerCompleteGameRequestData& date) {
  const SRIStaticDataMainBalance& balance = player.content.Balance();
  if (!date.is_win) return balance.lose_game_soft_reward;
  const int factor = date.is_super_dating ? player.content.Numbers.super_date_cash_factor : 1;
  return player.WithGiftBonus(date.girl_id, GiftModifierType::Date, balance.win_game_soft_reward * factor);
}

SRICompleteGame CompleteGame(Player& player, const ServerCompleteGameRequestData& request) {
  Progress& progress = player.progress;
  const OpenMatch& match = RunningMatch(player, request.match_id);
  const SRIStaticDataZone& zone = Known(*player.wire.zone, request.zone_id, "Unknown zone");
  const SRIStaticDataGirl& definition = Known(*player.wire.girl, request.girl_id, "Unknown girl");
  // Her loan may have run out during the match, but not before it began.
  Require(player.IsInTown(request.girl_id) || match.lent_girl == request.girl_id, "That girl is not in town");
  const GirlProgress& girl = Known(progress.girls, request.girl_id, "That girl is not in town");
  Require(!request.is_super_dating || IsSuperDateOpen(definition, girl), "That super date is not open");
  Require(request.puzzle_score >= 0 && request.puzzle_score <= MAX_BERRIES, "Wrong count of berries");

  progress.match.reset();
  // The report of her first dialog may have been lost, and the tutorial cannot go on if that plays again.
  if (!std::exchange(progress.opening_played, true)) progress.girls[request.girl_id].met = true;
  ++progress.dates_played;

  SRICompleteGame won;
  won.items.emplace();
  const size_t messagesBefore = progress.messages.size();
  if (request.is_win) {
    Court(player, request.girl_id, request.is_super_dating, won);
    won.items = DrawDrops(player, zone);
    player.AddLeaguePoints(request.puzzle_score);
  }
  player.SendIdleMessages(request.girl_id);
  for (int message : std::span(progress.messages).subspan(messagesBefore)) won.messages.push_back({message});
  for (const SRICompleteGameReward& drop : *won.items) player.GiveItem(drop.item_id, drop.count);

  const int cash = CashFor(player, request);
  player.GiveItem(CASH_ITEM, cash);
  won.soft = static_cast<float>(cash);
  progress.doublable_cash = request.is_win ? cash : 0;
  player.LetGirlsWander();
  return won;
}

void DoubleDateCash(Player& player, const ServerAddAdditionalCurrencyForWinAndAdsRequesData& request) {
  Require(request.count > 0 && request.count <= player.progress.doublable_cash, "No date has earned that");
  player.progress.doublable_cash = 0;
  player.GiveItem(CASH_ITEM, request.count);
}

// The dungeon

const SRIStaticDataDungeonEventLevel& Level(const Player& player, int dungeon, int level) {
  return Known(Known(*player.wire.dungeon_event, dungeon, "Unknown event").levels, level, "Unknown level");
}

void RequireLevelState(const Player& player, int dungeon, int level, DungeonLevelState state) {
  Level(player, dungeon, level);
  Require(
      player.Running(HappeningKind::Dungeon, dungeon) && ValueOr(player.progress.dungeons, dungeon).entered,
      "That event is not in progress");
  Require(player.StateOfLevel(dungeon, level) == state, "That level is not ready for this");
}

void EnterDungeon(Player& player, const ServerStartDungeonEventRequestData& request) {
  Require(player.Running(HappeningKind::Dungeon, request.event_id), "That event is not running");
  player.progress.dungeons[request.event_id].entered = true;
}

void UnlockLevelPart(Player& player, const ServerUnlockDungeonEventLevelPartRequestData& request) {
  RequireLevelState(player, request.event_id, request.level_id, DungeonLevelState::Locked);
  const auto& part = Known(Level(player, request.event_id, request.level_id).unlock_conditions,
                           request.part_id, "Unknown part");
  std::vector<int>& paid = player.progress.dungeons[request.event_id].paid_parts[request.level_id];
  Require(!Has(paid, request.part_id), "That part is unlocked already");
  player.PayWithItems(part.parameter, part.count, request.is_force);
  paid.push_back(request.part_id);
}

void StartDungeonGame(Player& player, const ServerStartDungeonEventGameRequestData& request) {
  RequireLevelState(player, request.event_id, request.level_id, DungeonLevelState::Unlocked);
  Open(player, {.id = request.match_id, .dungeon_level = request.level_id, .dungeon = request.event_id});
}

void BuyDungeonExtraTurns(Player& player, const ServerDungeonEventBuyExtraTurnsRequestData& request) {
  SellExtraMoves(player, RunningMatch(player, request.match_id, request.event_id, request.level_id),
                 request.power);
}

/// The comics are shown straight after the match; all else waits in the level's chest, if it has one.
void AwardLevel(Player& player, int dungeon, int level) {
  const Extras& plan = player.content.HappeningOf(HappeningKind::Dungeon, dungeon).Plan;
  const std::optional<RewardReason> chest = plan.levels.at(level).chest;
  std::vector<SRIRewardItem> inChest;
  for (const auto& [id, prize] : Level(player, dungeon, level).rewards) {
    const SRIRewardItem reward{prize.parameter, prize.count, RewardType(prize.reward_type)};
    if (chest && reward.reward_type != RewardType::Photo) {
      inChest.push_back(reward);
    } else {
      player.Give(reward);
    }
  }
  if (chest) player.Promise(*chest, inChest);
}

/// A match that began in time counts even if the event has ended since.
void CompleteDungeonGame(Player& player, const ServerCompleteDungeonEventGameRequestData& request) {
  RunningMatch(player, request.match_id, request.event_id, request.level_id);
  Level(player, request.event_id, request.level_id);
  Require(player.StateOfLevel(request.event_id, request.level_id) == DungeonLevelState::Unlocked,
          "That level is not open");
  player.progress.match.reset();

  DungeonProgress& reached = player.progress.dungeons[request.event_id];
  if (!request.is_win) {
    ++reached.failures;
    return;
  }
  reached.failures = 0;
  reached.completed_levels.push_back(request.level_id);
  AwardLevel(player, request.event_id, request.level_id);
  if (reached.completed_levels.size() == player.wire.dungeon_event->at(request.event_id).levels.size()) {
    player.Finish(HappeningKind::Dungeon, request.event_id);
  }
}

}  // namespace

void AddMatchActions(Actions& actions) {
  actions.Add(PurchaseItem);
  actions.Add(UseItem);
  actions.Add(StartGame);
  actions.Add(BuyExtraTurns);
  actions.Add(CompleteGame);
  actions.Add(DoubleDateCash);
  actions.Add(EnterDungeon);
  actions.Add(UnlockLevelPart);
  actions.Add(StartDungeonGame);
  actions.Add(BuyDungeonExtraTurns);
  actions.Add(CompleteDungeonGame);
}

}  // namespace velmora::localserver
