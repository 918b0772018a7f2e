#pragma once

#include <optional>
#include <string>

#include "core/data/Maindata.h"
#include "core/data/Match3Data.h"
#include "core/data/ZoneRecords.h"
#include "engine/scene/Singleton.h"

namespace velmora {

class MainField;
struct AnalyticCompleteMatchData;
struct GirlStaticData;
struct PhotoStaticData;
struct SRICompleteGame;

enum class LeaveReason { RageQuit = 1, FromButton = 2 };

/// Leads every match from its start to the way back. It builds the match's record, sets up the board and the
/// screen, passes the board's news on to the screen, reports the outcome to the server, and shows the player
/// what has been won.
class Match3GameplayManager : public Singleton<Match3GameplayManager> {
 public:
  /// What a destroyed gem was worth. Positions are canvas units from the screen's middle.
  Event<int, std::shared_ptr<Gem>, Vec2> OnGemDestroyed;
  /// A gem with a berry or a feather was destroyed.
  Event<std::shared_ptr<Gem>, Vec2> OnBerryDropped;
  /// After a big move, with the number of gems that it destroyed.
  Event<int> OnTurnEnded;
  Event<> OnSuperGemCreated;

  // The start (MatchStart.cpp).

  /// Starts a match with the selected girl in the selected zone. After a first or a tutorial match the dialog
  /// goes on at that stage.
  void StartGame(MatchGameMode gameMode, std::optional<std::string> stageId = {});
  /// Starts a level of the running dungeon event, once the server has accepted it.
  void StartDungeonEventGame(std::shared_ptr<DungeonEventLevel> level);

  // While it runs (Match3GameplayManager.cpp).

  /// It is made at the first call, and serves every match.
  MainField& Board();
  /// Drops the chain that is being dragged.
  void ClearSelection();
  /// Stops a running match, for technical works.
  void TechnicalWorkCheck();

  void ShowDestroyedValueText(int value, std::shared_ptr<Gem> gem, Vec2 position);
  void BerryDropped(std::shared_ptr<Gem> gem, Vec2 position);
  void TurnEnded(int destroyedGemsCount);
  void SuperGemCreated();

  /// The crystals that so many purchases of extra moves have cost.
  static int GetSpentCrystallsCount(int turnsBuyed);
  /// The running match as it stands, with nothing won.
  AnalyticCompleteMatchData GetCurrentAnalyticData() const;

  // The end (MatchEnd.cpp).

  /// Ends the match and reports it. The result is shown when the server has answered.
  void ShowGameResults(bool hasWon);
  /// The player leaves a running match. The server gets analytics, but no action.
  void ExitGame(LeaveReason reason);
  /// Opens the map, shows a photo that was won, and then runs `messagesToDisplay`.
  void ReturnToMainMenu(Callback<> messagesToDisplay = {});
  /// Confirms when the gallery holds all open photos, and offers a larger one until it does.
  void CheckAndBuyPhotoMemory(Callback<> confirmCallback, Callback<> cancelCallback);

 private:
  void BeginMatch(MatchGameMode gameMode);
  void SetUpDateGoal();
  void SetUpGems();
  void SetUpDungeonEventGems();
  void CheckPowerUp(PowerUpType type);
  void OpenBoard();
  void BeginDungeonLevel(std::shared_ptr<DungeonEventInfo> event, std::shared_ptr<DungeonEventLevel> level);

  void StopBoard(bool spawnFX);
  void OnCompleteGame(const SRICompleteGame& response, bool hasWon, bool isSuperDating);
  /// What to do when the server does not take the result of the running match.
  Callback<bool> CompletionFailure();
  /// Tells the player why there is no result, and then leads to the map.
  void ShowWarning(std::string descriptionKey, std::optional<MapType> map);
  void ShowResultPopup(std::shared_ptr<GirlStaticData> girl, std::vector<ZoneReward> rewards, int count,
                       int messageId, Callback<> messagesToDisplay);
  void TakeResult(Callback<> notifications);
  void ReturnToDialog(Callback<> notifications);
  void ShowMap(std::optional<MapType> map);
  void ShowNewPhoto(std::shared_ptr<PhotoStaticData> photo, Callback<> messagesToDisplay);

  // The end of a dungeon level (MatchEndDungeon.cpp).

  void CompleteDungeonLevel();
  static bool IsDungeonLevelOpen();
  void ShowEventEnded();
  void ShowDungeonResult();
  void ShowComics(const PhotoStaticData& photo);
  void ReturnToDungeonMap();

  Ref<MainField> mainField;
  MatchGameMode mode{};
  std::optional<std::string> dialogStageId;
  /// Won by the last match, and still to be shown.
  std::shared_ptr<PhotoStaticData> newPhoto;
  /// Whether the board is in play. The match record's own flag stays set until the result has come.
  bool isMatch3Active = false;
  bool isWin = false;
};

}  // namespace velmora
