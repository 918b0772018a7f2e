#pragma once

#include "core/data/BoardRecords.h"
#include "engine/base/Event.h"

namespace velmora {

struct DungeonEventInfo;
struct DungeonEventLevel;

enum class MatchGameMode { Game = 0, SuperGame = 1, FirstGame = 2, Tutorial = 3, DungeonEventGame = 4 };

struct PowerUp {
  PowerUpType Type{};
  int Cooldown = 0;  ///< In moves.
  int CurrentCooldown = 0;
  bool IsActive = false;
};

/// The state of one match. Every setter raises `OnMatch3DataChanged`, even for an unchanged value; the fields
/// raise nothing.
class Match3Data {
 public:
  Event<> OnMatch3DataChanged;
  Event<> OnLinkedGemsStartDestroy;

  Records<Gem> Gems;  ///< The match's own copies.
  OrderedMap<PowerUpType, std::shared_ptr<PowerUp>> PowerUps;
  std::shared_ptr<DungeonEventLevel> CurrentDungeonLevel;
  std::shared_ptr<DungeonEventInfo> CurrentDungeonEvent;
  int GemDestroyCounter = 0;
  int FeatherSpawnCounter = 0;  ///< Spawns since the last dungeon-event feather.
  int TotalTurnsInGame = 0;

  // What the screen shows. These follow the real values as the animations arrive.
  int VisualTurnsLeft = 0;
  int VisualScore = 0;
  int VisualBerries = 0;
  velmora::PassionLevel VisualPassionLevel;
  velmora::PassionLevel VisualPreviousPassionLevel;
  int VisualPassionLevelProgress = 0;

  int TurnsLeft() const { return turnsLeft; }
  void SetTurnsLeft(int value) { Change(turnsLeft, value); }
  int MaxTurns() const { return maxTurns; }
  void SetMaxTurns(int value) { Change(maxTurns, value); }
  int Score() const { return score; }
  void SetScore(int value) { Change(score, value); }
  int GoalScore() const { return goalScore; }
  void SetGoalScore(int value) { Change(goalScore, value); }
  /// The event points collected.
  int Berries() const { return berries; }
  void SetBerries(int value) { Change(berries, value); }
  velmora::PassionLevel PassionLevel() const { return passionLevel; }
  void SetPassionLevel(velmora::PassionLevel value) { Change(passionLevel, value); }
  velmora::PassionLevel PreviousPassionLevel() const { return previousPassionLevel; }
  void SetPreviousPassionLevel(velmora::PassionLevel value) { Change(previousPassionLevel, value); }
  int PassionLevelProgress() const { return passionLevelProgress; }
  void SetPassionLevelProgress(int value) { Change(passionLevelProgress, value); }
  /// Whether the board accepts input.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { Change(interactable, value); }
  MatchGameMode GameMode() const { return gameMode; }
  void SetGameMode(MatchGameMode value) { Change(gameMode, value); }
  /// How often extra moves were bought in this match.
  int BuyTurnsPower() const { return buyTurnsPower; }
  void SetBuyTurnsPower(int value) { Change(buyTurnsPower, value); }
  bool IsMatch3Active() const { return isMatch3Active; }
  void SetIsMatch3Active(bool value) { Change(isMatch3Active, value); }

  void InvokeLinkGemStartDestroy() const { OnLinkedGemsStartDestroy.Raise(); }

 private:
  template <class T>
  void Change(T& field, const T& value) {
    field = value;
    OnMatch3DataChanged.Raise();
  }

  int turnsLeft = 0;
  int maxTurns = 0;
  int score = 0;
  int goalScore = 0;
  int berries = 0;
  velmora::PassionLevel passionLevel;
  velmora::PassionLevel previousPassionLevel;
  int passionLevelProgress = 0;
  bool interactable = false;
  MatchGameMode gameMode{};
  int buyTurnsPower = 0;
  bool isMatch3Active = false;
};

}  // namespace velmora
