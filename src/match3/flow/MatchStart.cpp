// How a date and a dungeon level begin.

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/log/MainLogger.h"
#include "engine/base/Random.h"
#include "engine/platform/Settings.h"
#include "events/dungeon/DungeonRules.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/flow/MatchRules.h"
#include "match3/screen/UIMatch3Controller.h"
#include "server/NewServerManager.h"
#include "server/platform/RandomToken.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

/// The moves after which a used compliment or rainbow gem comes back.
constexpr int POWER_UP_COOLDOWN = 5;

/// Makes a random UUID, and keeps it for the end of the match.
std::string StoreNewMatchId(const char* key) {
  // The fixed 4 is the version digit of a random UUID, and the a is one of the digits allowed for
  // its variant. With them the groups have the usual 8, 4, 4, 4 and 12 characters.
  const std::string id = Format("{0}-{1}-4{2}-a{3}-{4}", RandomToken(8), RandomToken(4), RandomToken(3),
                                RandomToken(3), RandomToken(12));
  // Later steps read the id back by this key: CheckPowerUp for a date, CompleteDungeonLevel for a
  // dungeon level. The two kinds of match use different keys and so do not overwrite each other's
  // id.
  Service<Settings>().SetString(key, id);
  Service<Settings>().Save();
  return id;
}

void SetUpPassion(Match3Data& match) {
  const PassionLevel* first = FindBy(StaticData::Data().Match3Data.PassionLevels, &PassionLevel::Level, 0);
  if (!first) return MainLogger::Log(LogErrorType::CriticalError, "Can't find passion level in static data!");
  // The real and the displayed level start out equal. If the content has no level 0, neither is
  // set and the match still goes on.
  match.SetPassionLevel(*first);
  match.VisualPassionLevel = *first;
}

void AdvanceTimeOfDay(Maindata& main) {
  // Night wraps round to the next day's morning. Every other time moves to the next enum value, so
  // DayTimeType has to list the times in order with Night last.
  if (main.DayTime() == DayTimeType::Night) {
    main.SetDayTime(DayTimeType::Morning);
    main.SetDay(main.Day() + 1);
  } else {
    main.SetDayTime(static_cast<DayTimeType>(static_cast<int>(main.DayTime()) + 1));
  }
}

std::shared_ptr<ItemStaticData> FindPowerUpItem(PowerUpType type) {
  for (const auto& item : StaticData::Data().Items) {
    // PowerUpType is a set of bits, and an item matches when it has all the bits asked for. The
    // first match in the content wins.
    if (item->Type == ItemType::PowerUp && (item->PowerUpType & type) == type) return item;
  }
  return nullptr;
}

// One use can count twice: AdsPowerUp advances UseThirdPowerUp and then UsePowerUp, while a gem
// without a goal of its own advances only the latter.
void ReportPowerUpGem(GemType gem) {
  const auto report = [](QuestGoalType goal) { Areas().Quests.UpdateQuestProgress(goal, 1, std::nullopt); };
  if (gem == GemType::PowerUp250Points) report(QuestGoalType::UseFirstPowerUp);
  if (gem == GemType::PowerUp500Points) report(QuestGoalType::UseSecondPowerUp);
  if (gem == GemType::PowerUp750Points || gem == GemType::AdsPowerUp) report(QuestGoalType::UseThirdPowerUp);
  report(QuestGoalType::UsePowerUp);
}

}  // namespace

void Match3GameplayManager::StartGame(MatchGameMode gameMode, std::optional<std::string> stageId) {
  // Stored before anything else because SetUpGems, through CheckPowerUp, reads it to report the
  // items used.
  const std::string matchId = StoreNewMatchId(MATCH_ID_KEY);
  dialogStageId = std::move(stageId);
  // Has to precede the setup steps: it replaces the match record that they fill and sets the mode
  // that they read.
  BeginMatch(gameMode);
  SetUpDateGoal();
  SetUpPassion(CurrentMatch());
  AdvanceTimeOfDay(MainData());
  SetUpGems();
  OpenBoard();

  // The girl's id is taken now, so a later change of selection does not affect what the answer
  // reports.
  const auto onAccepted = [gameMode, girlId = MainData().SelectedGirl()->Id] {
    if (gameMode != MatchGameMode::FirstGame) return;
    Server().CompleteGirlStartDialog(girlId);
    MainLogger::Log(LogErrorType::Debug, "Send event CompleteGirlStartDialog");
  };
  // The board is already open here and does not wait for the answer, unlike a dungeon level, which
  // begins only once the server has accepted it.
  Server().StartGame(matchId, gameMode, {this, onAccepted});
}

void Match3GameplayManager::StartDungeonEventGame(std::shared_ptr<DungeonEventLevel> level) {
  const std::shared_ptr<DungeonEventInfo> event = RunningDungeonEvent();
  if (!event) return ShowEventEnded();

  // Blocks further taps until the answer. Acceptance and failure both have to release the lock, or
  // the interface would stay blocked.
  UIManager::Instance().LockUI(true);
  // The captured pointers keep the event and the level alive until the answer arrives.
  const auto onAccepted = [this, event, level] {
    UIManager::Instance().LockUI(false);
    BeginDungeonLevel(event, level);
  };
  Server()
      .StartDungeonEventGame(event->Id, level->Id, StoreNewMatchId(DUNGEON_MATCH_ID_KEY), {this, onAccepted})
      .OnFailure([] { UIManager::Instance().LockUI(false); });
}

void Match3GameplayManager::BeginDungeonLevel(std::shared_ptr<DungeonEventInfo> event,
                                              std::shared_ptr<DungeonEventLevel> level) {
  BeginMatch(MatchGameMode::DungeonEventGame);
  MainData().SetSelectedGirl(FindById(StaticData::Data().Girls, DUNGEON_GIRL_ID));
  // If the player's data has no Square zone, the zone selected before stays.
  if (const auto* square = PlayerData().ZonesData.Find(ZoneType::Square)) MainData().SetSelectedZone(*square);

  Match3Data& match = CurrentMatch();
  // The goal is worked out before the two moves below, which leave both parameters null.
  match.SetGoalScore(DungeonGoal(*event, *level));
  match.CurrentDungeonEvent = std::move(event);
  match.CurrentDungeonLevel = std::move(level);
  SetUpPassion(match);
  SetUpDungeonEventGems();
  OpenBoard();
}

void Match3GameplayManager::BeginMatch(MatchGameMode gameMode) {
  // A board still running is ended while its own match record is in place, before a new one
  // replaces it.
  if (isMatch3Active) Board().EndGame(false);
  isMatch3Active = true;
  mode = gameMode;

  // Score, gems, power-ups and dungeon all start afresh with the new record. The empty
  // CurrentDungeonLevel is also how ShowDungeonResult notices that another match has begun.
  PlayerData().Match3Data = std::make_shared<Match3Data>();
  Match3Data& match = CurrentMatch();
  match.SetGameMode(mode);
  match.SetIsMatch3Active(true);
  match.SetTurnsLeft(StartingMoves(StaticData::Data()));
  match.VisualTurnsLeft = match.TurnsLeft();
  UIManager::Instance().HideAllWindows();
}

void Match3GameplayManager::SetUpDateGoal() {
  GirlStaticData& girl = *MainData().SelectedGirl();
  // Remembers the count from before the match; UIMatch3ResultPopup compares it with the later one
  // to find the heart or star just won.
  if (mode == MatchGameMode::SuperGame) {
    girl.PreviousSuperDate = girl.CurrentSuperDate;
  } else {
    girl.PreviousDate = girl.CurrentDate;
  }

  // Without a date the error is logged and the new record keeps the goal it was created with.
  if (const std::optional<int> goal = DateGoal(StaticData::Data(), girl, mode)) {
    CurrentMatch().SetGoalScore(*goal);
  } else {
    MainLogger::Log(LogErrorType::CriticalError, "Can't find date data in static data!");
  }
}

void Match3GameplayManager::SetUpGems() {
  const StaticData& data = StaticData::Data();
  Records<Gem>& gems = CurrentMatch().Gems;
  // This assignment replaces the whole list, so it must come before CheckPowerUp, which appends to
  // the same list.
  gems = DateGems(data, *MainData().SelectedGirl(), mode, Random());
  // Walks the flags 1, 2, 4 and so on up to AdsPowerUp. A flag with a higher value than that would
  // not be visited.
  for (int bit = 1; bit <= static_cast<int>(PowerUpType::AdsPowerUp); bit *= 2) {
    CheckPowerUp(static_cast<PowerUpType>(bit));
  }
  std::ranges::copy(ExtraMoveGems(data, mode), std::back_inserter(gems));
}

// Dungeon levels do not go through CheckPowerUp, so no power-up gems or move gems are added to
// these four colours.
void Match3GameplayManager::SetUpDungeonEventGems() { CurrentMatch().Gems = DungeonGems(StaticData::Data()); }

void Match3GameplayManager::CheckPowerUp(PowerUpType type) {
  if ((MainData().SelectedPowerUp() & type) != type) return;
  const bool comesBack = type == PowerUpType::Compliment || type == PowerUpType::RainbowGem;
  // Compliment and RainbowGem get a cooldown of 5 moves, the others 0.
  CurrentMatch().PowerUps[type] = Share(PowerUp{.Type = type, .Cooldown = comesBack ? POWER_UP_COOLDOWN : 0});

  const std::shared_ptr<ItemStaticData> item = FindPowerUpItem(type);
  if (!item || item->Count <= 0) return;

  const GemType gemType = StaticConsts::PowerUpTypeToGemType(type);
  // A power-up without a gem adds nothing to the board. Its item is still reported as used, but
  // onUsed stays empty and no quest moves.
  const auto gem = gemType == GemType::None ? nullptr : FindBy(StaticData::Data().Gems, &Gem::Type, gemType);
  Callback<> onUsed;
  if (gem) {
    CurrentMatch().Gems.push_back(gem->Copy());
    onUsed = {this, [gemType] { ReportPowerUpGem(gemType); }};
  }
  Server().UseItem(Service<Settings>().GetString(MATCH_ID_KEY), item->Id, 1, MainData().SelectedGirl()->Id,
                   onUsed);
}

void Match3GameplayManager::OpenBoard() {
  // The board is set up for the mode before its screen is shown.
  Board().Init(mode);
  UIManager::Instance().ShowWindow<UIMatch3Controller>();
}

}  // namespace velmora
