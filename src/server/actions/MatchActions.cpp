// The actions of matches, dialogs, zones, the tutorial and the player's energy.

#include "core/data/Prices.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "engine/base/EnumName.h"
#include "server/actions/GameAction.h"

namespace velmora {
namespace {

// Builds the record from what is selected when it is called. A missing girl or zone is no error:
// their fields keep the zeros and false that the struct declares.
AnalyticStartMatchData StartMatchRecord(const std::string& matchId, MatchGameMode mode) {
  const bool isSuperDate = mode == MatchGameMode::SuperGame;
  // The bool turns into an int here, so a SuperGame is sent as 1 and any other mode as 0.
  AnalyticStartMatchData record{.game_type = isSuperDate,
                                .current_date_count = StaticData::Data().Profile.CurrentDateCount,
                                .match_id = matchId,
                                .is_first = mode == MatchGameMode::FirstGame,
                                .s_energy = StaticConsts::MATCH_ENERGY_COST};
  if (const auto girl = MainData().SelectedGirl()) {
    record.girl_id = girl->Id;
    record.date_level = isSuperDate ? girl->CurrentSuperDate : girl->CurrentDate;
    // A super date is measured against its own counter and limit. An ordinary one can be a farm
    // only in the mode Game, so a FirstGame gives false even at MAX_DATE_LEVEL.
    record.is_farm = isSuperDate
                         ? girl->CurrentSuperDate == StaticConsts::MAX_SUPER_DATE_LEVEL
                         : mode == MatchGameMode::Game && girl->CurrentDate == StaticConsts::MAX_DATE_LEVEL;
  }
  if (const auto zone = MainData().SelectedZone(); zone && zone->ZoneInfo())
    record.zone_id = static_cast<int>(zone->ZoneInfo()->Id);
  return record;
}

void ReportWinnings(const SRICompleteGame& won) {
  // Items may be missing from the reply, which then counts as an empty list. value_or returns a
  // copy, and the loop keeps that temporary alive until it ends.
  for (const SRICompleteGameReward& reward : won.items.value_or(std::vector<SRICompleteGameReward>())) {
    // One reward feeds two goals with the same count and id. Three pieces of item 12 are reported
    // as 3 under GetItemFromDate and again as 3 under CollectItem.
    ReportToQuests(QuestGoalType::GetItemFromDate, reward.count, reward.item_id);
    ReportToQuests(QuestGoalType::CollectItem, reward.count, reward.item_id);
  }
  if (!won.photos.empty()) ReportToQuests(QuestGoalType::OpenPhoto, static_cast<int>(won.photos.size()));
}

std::optional<QuestGoalType> GoalOfUnlocking(int zoneId) {
  constexpr int BEACH = 0, NIGHT_CLUB = 1, HOTEL = 4;
  switch (zoneId) {
    case BEACH: return QuestGoalType::UnlockBeach;
    case NIGHT_CLUB: return QuestGoalType::UnlockNighClub;
    case HOTEL: return QuestGoalType::UnlockHotel;
    // Other zones, 2 or 3 for instance, have no quest goal of their own. OpenZone still opens them
    // and just leaves out the report.
    default: return std::nullopt;
  }
}

// Applies an unlocked zone to the local data. An id that the content does not hold returns early,
// so neither the quests nor the map hear of it.
void OpenZone(int zoneId) {
  const auto zone = FindById(StaticData::Data().Zones, static_cast<ZoneType>(zoneId));
  if (!zone) return;
  if (const auto goal = GoalOfUnlocking(zoneId)) ReportToQuests(*goal, 1);
  // The flag is set before the map prepares its zones and girls, so whatever they read from this
  // entry already shows the zone as open.
  zone->IsAvaliable = true;
  Areas().Map.PrepareZones();
  Areas().Map.PrepareGirls();
}

}  // namespace

// The request carries the match id alone. The mode stays on the client, where it goes into the log
// line and the analytic record.
PendingAction NewServerManager::StartGame(std::string matchId, MatchGameMode mode, Callback<> callback) {
  const auto effects = [=, this] {
    SendEvent(StartMatchRecord(matchId, mode));
    ReportToQuests(QuestGoalType::SpendEnergy, StaticConsts::MATCH_ENERGY_COST);
  };
  return Perform({.request = RequestWith(ServerStartGameRequestData{matchId}),
                  .charges = true,
                  .log = Format("Start Match with matchId={0}, Mode={1}", matchId, EnumName(mode)),
                  .effects = {this, effects},
                  .callback = callback});
}

// The caller's callback takes three arguments, so it is called from the effects and not handed to
// Perform. It comes last there, after the winnings are reported and the map has prepared its
// girls.
PendingAction NewServerManager::CompleteGame(std::string matchId, int girlId, int zoneId, bool isWin,
                                             bool isSuperDating, int puzzleScore,
                                             Callback<const SRICompleteGame&, bool, bool> callback) {
  const auto effects = [=](const ServerCompleteGameResponse& reply) {
    // This is a local copy, and the callback gets a reference to it. A receiver that needs the
    // result after the call must copy it.
    const SRICompleteGame won = ResponseOf(reply);
    ReportWinnings(won);
    Areas().Map.PrepareGirls();
    callback(won, isWin, isSuperDating);
  };
  return Perform<ServerCompleteGameResponse>(
      {.request = RequestWith(
           ServerCompleteGameRequestData{girlId, zoneId, isWin, isSuperDating, matchId, puzzleScore}),
       .check = ReplyCheck::Strict,
       .log = Format("Complete Match. Matchid={0}, GirlId={1}, ZoneId={2}, isWin={3}, isSuperDate={4}",
                     matchId, girlId, zoneId, isWin, isSuperDating),
       .effects = {this, effects}});
}

// The power in the match moves one step past the one bought. With power 2, the request carries 2,
// the quests are told of ExtraMovesPrice(2), and the current match is left at 3.
PendingAction NewServerManager::BuyExtraTurns(std::string matchId, int power, int girlId,
                                              Callback<> callback) {
  // The price comes from the captured power, not from the match, so the increase made in
  // beforeDiff cannot shift it.
  const auto effects = [power] { ReportToQuests(QuestGoalType::SpendHardCurrency, ExtraMovesPrice(power)); };
  return Perform({.request = RequestWith(ServerBuyExtraTurnsRequestData{power, girlId, matchId}),
                  .charges = true,
                  .log = Format("Buy extra turns for match {0}, power = {1}", matchId, power),
                  .beforeDiff = {this, [power] { CurrentMatch().SetBuyTurnsPower(power + 1); }},
                  .effects = {this, effects},
                  .callback = callback});
}

PendingAction NewServerManager::UseItem(std::string matchId, int itemId, int count, int girlId,
                                        Callback<> callback) {
  const auto effects = [=, this] {
    // The record needs the item's currency to fill for_ads, so an id missing from the content
    // sends no event. The quest report below does not depend on the lookup.
    if (const auto item = FindById(StaticData::Data().Items, itemId)) {
      SendEvent(AnalyticUseItemData{.match_id = matchId,
                                    .item_id = itemId,
                                    .item_count = count,
                                    .for_ads = item->CostCurrencyType == CurrencyType::Ads});
    }
    ReportToQuests(QuestGoalType::SpendItems, count, itemId);
  };
  return Perform({.request = RequestWith(ServerUseItemRequestData{itemId, count, girlId}),
                  .charges = true,
                  .effects = {this, effects},
                  .callback = callback});
}

PendingAction NewServerManager::PurchaseItem(int itemId, int count, Callback<> callback) {
  return Perform({.request = RequestWith(ServerPurchaseItemRequestData{itemId, count}),
                  .charges = true,
                  .log = Format("Purchase {0} item {1}", count, itemId),
                  .callback = callback});
}

PendingAction NewServerManager::StartDialog(int girlId, Callback<> callback) {
  return Perform(
      {.request = RequestWith(ServerStartDialogRequestData{girlId}),
       .charges = true,
       .log = Format("Start Dialog with girl {0}", girlId),
       .effects = [] { ReportToQuests(QuestGoalType::SpendEnergy, StaticConsts::DIALOG_ENERGY_COST); },
       .callback = callback});
}

PendingAction NewServerManager::CompleteDialog(std::shared_ptr<GirlStaticData> girl, bool isCorrect,
                                               bool isFact, int /*softCurrencyReward*/,
                                               std::optional<int> questionId, Callback<> callback) {
  // A missing girl or question is refused inside this lambda, so the exception arises when the
  // payload is made. The two dereferences in the return rely on the check.
  const auto payload = [=] {
    if (!girl || !questionId) throw std::invalid_argument("A dialog needs a girl and a question to complete");
    return ServerCompleteDialogRequestData{girl->Id, isCorrect, isFact, *questionId};
  };
  // The log line is built even when there is no girl, so her id is read through a null check and 0
  // stands in.
  const int girlId = girl ? girl->Id : 0;
  const auto effects = [=] {
    const auto selected = MainData().SelectedGirl();
    // A wrong answer gives no quest progress. The girl selected when the effects run is preferred,
    // and the girl of the dialog is the fallback: with 7 selected, a dialog of girl 5 is reported
    // for 7.
    if (isCorrect) ReportToQuests(QuestGoalType::Dialog, 1, selected ? selected->Id : girlId);
  };
  return Perform<ServerCompleteDialogResponse>(
      {.request = RequestMadeBy(payload),
       .log = Format("Complete dialog with girl {0}. IsCorrect={1}", girlId, isCorrect),
       .effects = {this, effects},
       .callback = callback});
}

PendingAction NewServerManager::OpenGirlFact(int girlId, int factId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerOpenGirlFactRequestData{girlId, factId}),
                  .log = Format("Open fact {0} for girl {1}", factId, girlId),
                  .effects = {this, [girlId] { ReportToQuests(QuestGoalType::OpenFact, 1, girlId); }},
                  .callback = callback});
}

PendingAction NewServerManager::CompleteGirlStartDialog(int girlId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerCompleteGirlStartDialogRequestData{girlId}),
                  .log = Format("Complete girl {0} start dialog", girlId),
                  .callback = callback});
}

PendingAction NewServerManager::GetZoneRevenue(int zoneId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerGetZoneRevenueRequestData{zoneId}),
                  .log = Format("Get zone {0} revenue", zoneId),
                  .effects = {this, [zoneId] { ReportToQuests(QuestGoalType::GetZoneRevenue, 1, zoneId); }},
                  .callback = callback});
}

PendingAction NewServerManager::UnlockZone(int zoneId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUnlockZoneRequestData{zoneId}),
                  .log = Format("Unlock zone {0}", zoneId),
                  .effects = {this, [zoneId] { OpenZone(zoneId); }},
                  .callback = callback});
}

PendingAction NewServerManager::CompleteTutorialStep(int stepId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerCompleteTutorialStepRequestData{stepId}),
                  .log = Format("Complete tutorial step {0}", stepId),
                  .effects = {this, [stepId] { Areas().Tutorial.CompleteTutorialStep(stepId, true, false); }},
                  .callback = callback});
}

// The request has no payload, so a constant names the action. Of the actions here, this one alone
// sets a diff mode, and it has the diff ignored.
PendingAction NewServerManager::RefillEnergy(Callback<> callback) {
  return Perform({.request = RequestWithoutPayload(REFILL_ENERGY_ACTION),
                  .charges = true,
                  .log = "Refill full energy",
                  .diff = Diff::Ignored,
                  .callback = callback});
}

PendingAction NewServerManager::AddAdditionalCurrencyForWinAndAds(int softWalue, Callback<> callback) {
  return Perform({.request = RequestWith(ServerAddAdditionalCurrencyForWinAndAdsRequesData{softWalue}),
                  .log = "Add additional currency for win for ads",
                  .callback = callback});
}

PendingAction NewServerManager::UpdateGirlZone(int girlId, int /*zoneId*/, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUpdateGirlZoneRequestData{girlId}), .callback = callback});
}

PendingAction NewServerManager::AddEnergy(int value, Callback<> callback) {
  return Perform<ServerAddEnergyResponse>({.request = RequestWith(ServerAddEnergyRequestData{value}),
                                           .log = Format("Refill {0} energy", value),
                                           .callback = callback});
}

}  // namespace velmora
