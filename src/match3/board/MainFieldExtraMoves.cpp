// What happens when the moves run out.
#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/platform/Settings.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/MainField.h"
#include "match3/flow/MatchRules.h"
#include "match3/popups/UIExtraMovesPopup.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/shop/Payment.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr int BOUGHT_MOVES = 5;
constexpr int ADS_MOVES = 1;
constexpr const char* MOVES_REFUSED_KEY = "extra_moves_refused";

std::string StoredMatchId(const char* key) { return Service<Settings>().GetString(key); }

}  // namespace

void MainField::CheckEndOfGame() {
  if (match->TurnsLeft() > 0) return;
  match->SetInteractable(false);
  if (!Tutorials().IsTutorialFullComplete()) return GiveUp();

  const int cost = ExtraMovesPrice(match->BuyTurnsPower());
  const auto onConfirm = [this, cost](UIBasePopup& popup) {
    TakeExtraMoves(dynamic_cast<UIExtraMovesPopup&>(popup).IsAdsConfirm, cost);
  };
  const ExtraMovesInfo info{
      .ZoneData = MainData().SelectedZone(), .scoreLeft = match->GoalScore() - match->Score(), .cost = cost};
  Popups().ShowPopup(UIpopupType::ExtraMovesPopup, info, 1, {this, onConfirm}, {this, &MainField::GiveUp});
}

void MainField::TakeExtraMoves(bool isForAds, int cost) {
  if (isForAds) {
    Server().SendEvent(AnalyticPurchaseExtraTurnsData{.extra_turns_count = ADS_MOVES,
                                                      .match_id = StoredMatchId(MATCH_ID_KEY)});
    GrantMoves(ADS_MOVES);
  } else {
    PayOrOfferShop(
        {.Price = cost, .Buy = {this, &MainField::BuyExtraMoves}, .OnGiveUp = {this, &MainField::GiveUp}});
  }
}

/// The moves are given at once. The charge and the next, higher price come with the server's reply; a
/// refusal takes the moves back. Where the reply was lost the player keeps them, and the profile that is
/// fetched then shows whether they were charged. The quests count the purchase once the server has taken it.
void MainField::BuyExtraMoves(int cost) {
  const PendingAction purchase =
      mode == MatchGameMode::DungeonEventGame
          ? Server().BuyDungeonEventExtraTurns(StoredMatchId(DUNGEON_MATCH_ID_KEY), match->BuyTurnsPower(),
                                               cost)
          : Server().BuyExtraTurns(StoredMatchId(MATCH_ID_KEY), match->BuyTurnsPower(), girl->Id);
  purchase.OnFailure(this, [this, boughtIn = match](bool isOutcomeUnknown) {
    if (!isOutcomeUnknown) TakeBackMoves(boughtIn, BOUGHT_MOVES);
  });
  // Moves that the server does not sell count for no quest either.
  const auto hold = Server().HoldQuestGoalsUntil(purchase);
  Areas().Quests.UpdateQuestProgress(QuestGoalType::BuyExtraMoves, 1, std::nullopt);
  GrantMoves(BOUGHT_MOVES);
}

void MainField::TakeBackMoves(const std::shared_ptr<Match3Data>& boughtIn, int moves) {
  if (boughtIn != match || cells.empty()) return;
  Tooltips().ShowFloatingTooltip(Locale::Get(MOVES_REFUSED_KEY));
  movesToTakeBack += moves;
  if (touchMode == TouchFieldMode::DestroyingGems) return;
  // Out of moves already, the offer is open again.
  if (TakeBackNow() == 0 || match->TurnsLeft() > 0) return;
  ClearSelection();
  CheckEndOfGame();
}

int MainField::TakeBackNow() {
  const int taken = std::min(std::exchange(movesToTakeBack, 0), std::max(match->TurnsLeft(), 0));
  match->VisualTurnsLeft -= taken;
  match->SetTurnsLeft(match->TurnsLeft() - taken);
  return taken;
}

void MainField::GrantMoves(int moves) {
  // A move that was won or lost may still be flying to the counter.
  match->VisualTurnsLeft += moves - match->TurnsLeft();
  match->SetTurnsLeft(moves);
  match->SetInteractable(true);
}

void MainField::GiveUp() { OnGameOver.Raise(false); }

}  // namespace velmora
