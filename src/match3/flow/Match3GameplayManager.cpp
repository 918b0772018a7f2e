/*
 * Makes the board on demand, passes its events on, and gathers the analytics of a match. Board()
 * ties the board's events to this manager, which raises four of them again as its own, so
 * listeners need not know the board. The fifth, the end of the game, leads to ShowGameResults.
 */
#include "match3/flow/Match3GameplayManager.h"

#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "engine/platform/Settings.h"
#include "engine/templates/Template.h"
#include "match3/board/MainField.h"
#include "match3/flow/MatchRules.h"
#include "server/analytics/Analytics.h"

namespace velmora {

MainField& Match3GameplayManager::Board() {
  // The handlers are added only when the board is made. Adding them at each call would handle one
  // event several times.
  if (!mainField) {
    mainField = Instantiate<MainField>(MainField::TEMPLATE, Scene::Current().Canvas());
    mainField->OnGemDestroyed.Add(this, &Match3GameplayManager::ShowDestroyedValueText);
    mainField->OnBerryDropped.Add(this, &Match3GameplayManager::BerryDropped);
    mainField->OnTurnEnded.Add(this, &Match3GameplayManager::TurnEnded);
    mainField->OnSuperGemCreated.Add(this, &Match3GameplayManager::SuperGemCreated);
    mainField->OnGameOver.Add(this, &Match3GameplayManager::ShowGameResults);
  }
  return *mainField;
}

void Match3GameplayManager::ClearSelection() { Board().ClearSelection(); }

void Match3GameplayManager::TechnicalWorkCheck() {
  // Besides skipping a match that is not running, this keeps Board() from making a board only to
  // end it.
  if (!isMatch3Active) return;
  CurrentMatch().SetInteractable(false);
  Board().EndGame(false);
}

void Match3GameplayManager::ShowDestroyedValueText(int value, std::shared_ptr<Gem> gem, Vec2 position) {
  OnGemDestroyed.Raise(value, std::move(gem), position);
}

void Match3GameplayManager::BerryDropped(std::shared_ptr<Gem> gem, Vec2 position) {
  OnBerryDropped.Raise(std::move(gem), position);
}

void Match3GameplayManager::TurnEnded(int destroyedGemsCount) { OnTurnEnded.Raise(destroyedGemsCount); }

void Match3GameplayManager::SuperGemCreated() { OnSuperGemCreated.Raise(); }

int Match3GameplayManager::GetSpentCrystallsCount(int turnsBuyed) {
  int spent = 0;
  // Each purchase is priced by its index from 0, so three of them cost the prices of 0, 1 and 2
  // together. A count of 0 gives 0.
  for (int purchase = 0; purchase < turnsBuyed; ++purchase) spent += ExtraMovesPrice(purchase);
  return spent;
}

// Needs a selected girl and zone, which are dereferenced untested, and the match id must still be
// in the settings.
AnalyticCompleteMatchData Match3GameplayManager::GetCurrentAnalyticData() const {
  const ProfileStaticData& profile = StaticData::Data().Profile;
  const Match3Data& match = CurrentMatch();
  const GirlStaticData& girl = *MainData().SelectedGirl();
  const bool isSuperDate = mode == MatchGameMode::SuperGame;
  // The initialisers must follow the order in which the struct declares its fields. No item is
  // known here, so its id is -1; ShowResultPopup fills in the item and the cash on its copy. Only
  // Game and SuperGame matches can count as farm, judged by the girl's previous level.
  return {.is_win = isWin,
          .girl_id = girl.Id,
          .game_type = isSuperDate,
          .current_date_count = profile.CurrentDateCount,
          .current_win_date_count = profile.MatchWinCount,
          .current_win_date_without_farm_count = profile.MatchWinWithoutFarmCount,
          .date_level = isSuperDate ? girl.CurrentSuperDate : girl.CurrentDate,
          .zone_id = static_cast<int>(MainData().SelectedZone()->ZoneInfo()->Id),
          .s_extra_turns_crystalls = GetSpentCrystallsCount(match.BuyTurnsPower()),
          .item_id_reward = -1,
          .turn_left_count = match.TurnsLeft(),
          .score_count = match.Score(),
          .goal_score = match.GoalScore(),
          .n_extra_turns = match.BuyTurnsPower(),
          .match_id = Service<Settings>().GetString(MATCH_ID_KEY),
          .is_farm = isSuperDate
                         ? girl.PreviousSuperDate >= StaticConsts::MAX_SUPER_DATE_LEVEL
                         : mode == MatchGameMode::Game && girl.PreviousDate >= StaticConsts::MAX_DATE_LEVEL,
          .turns_count = match.TotalTurnsInGame,
          .is_first = mode == MatchGameMode::FirstGame};
}

}  // namespace velmora
