#pragma once

#include <optional>

#include "core/data/Match3Data.h"
#include "engine/scene/Component.h"
#include "match3/board/FieldCell.h"

namespace velmora {

class Template;
struct GirlStaticData;
struct ScoreRules;
struct TutorialStage;

enum class TouchFieldMode { NotTouching = 0, Touching = 1, DestroyingGems = 2 };

/// The board of a match: it takes the player's chains, destroys and scores them, and fills the gaps. One
/// board serves every match. All of its work runs as its own routines, so `EndGame` stops a move wherever it
/// is.
///
/// It changes the running match's `Match3Data`, and tells the match flow of everything else by its events.
class MainField : public Component {
 public:
  static constexpr char TEMPLATE[] = "Prefabs/Match/MainField";

  /// Builds the board for the running match and the selected girl, and opens the input.
  void Init(MatchGameMode gameMode);
  /// Takes the gems and cells away, and lets go of the match.
  void EndGame(bool spawnFX);
  /// Drops the chain that is being dragged, without a move.
  void ClearSelection();

  /// Throws for a place outside the board.
  FieldCell& GetCell(int column, int row) const;
  /// These two give null for it.
  FieldCell* GetCell(CellKey key) const;
  FieldCell* GetCell(CubePosition position) const { return GetCell(KeyOf(position)); }
  /// Column by column, each from the top. Empty between matches.
  const std::vector<Ref<FieldCell>>& Cells() const { return cells; }
  const std::vector<Ref<GemElement>>& LinkedGems() const { return linkedGems; }
  TouchFieldMode TouchMode() const { return touchMode; }
  /// Whether a match is on the board, and no move is being played out.
  bool IsAwaitingMove() const { return !cells.empty() && touchMode != TouchFieldMode::DestroyingGems; }
  /// Whether the gems that a match starts with are still appearing.
  bool IsFilling() const { return initialFill.IsRunning(); }

  /// Puts a gem in a cell, in place of any that is there. Without a type it is drawn by weight, and without a
  /// colour it has its record's.
  Routine CreateGem(int column, int row, GemType gemType, GemColor color, bool canCreateTurnGems);

  void Describe(Fields& fields) override;

  /// The board stays as large as fits this node's rectangle; its own, while there is none.
  Ref<Node> stage;

  /// Points, a step of passion, or a move won or lost. Positions are canvas units from the screen's middle.
  Event<int, std::shared_ptr<Gem>, Vec2> OnGemDestroyed;
  /// A gem with a berry or a feather was destroyed.
  Event<std::shared_ptr<Gem>, Vec2> OnBerryDropped;
  /// After a big move that has not reached the goal, with the number of gems that it destroyed.
  Event<int> OnTurnEnded;
  Event<> OnSuperGemCreated;
  /// The match is won or lost. The listener is to call `EndGame`.
  Event<bool> OnGameOver;

 private:
  // Seconds.
  static constexpr float DESTROY_GEM_TIME = 0.07f;
  static constexpr float CREATE_GEM_TIME = 0.2f;
  static constexpr float DROP_DOWN_GEM_TIME = 0.3f;

  enum class Force { No, Yes };

  // Building and clearing (MainField.cpp).
  void OnFrame() override;
  void FitIntoStage();
  void PrepareBackgroundCells();
  void SetCellsLinks();
  void TrySpawnCompliment();
  void PrepareRainbowGemLocation();
  FieldCell& RandomCell() const;
  PowerUp* FindPowerUp(PowerUpType type) const;
  /// Null while it is on the board or cooling down, too.
  PowerUp* FindReadyPowerUp(PowerUpType type) const;
  GemElement& GetFreeGem(Node& parent);
  void ReleaseHandlers(GemElement& gem);
  Routine PrepareGems();
  /// Replaces the board by an empty one.
  void Rebuild();
  void Clear(bool spawnFX);

  // Dragging a chain (MainFieldChain.cpp).
  void TouchFirstGem(GemElement& gem);
  void LinkOrUnlinkGem(GemElement& gem);
  void UnTouchGem(GemElement& gem);
  void OfferGemsFrom(GemElement& gem);
  void HighLightRelatedGems(const FieldCell& cell, GemColor color);
  void ChangeLinkedGemsCount(bool increased);
  std::string PreviewSkin(int chainLength) const;
  void ShowPickUpTooltip(GemElement& gem);
  static void SetState(GemElement& gem, GemState state);

  // A move (MainFieldMove.cpp).
  Routine DestroyLinkedGems();
  Routine DestroyGem(Ref<GemElement> gem, Force force);
  void CollectGem(const GemElement& gem, Vec2 position);
  void CollectColorGem(const GemElement& gem, Vec2 position);
  void CollectHeart(const GemElement& gem, Vec2 position);
  void AddScore(const GemElement& gem, int score, Vec2 position);
  void AddTurns(const GemElement& gem, int turns, Vec2 position);
  ScoreRules Rules() const;
  bool CheckComplimentState() const;
  bool IsGoalCompleted();
  void EndMove();
  void DecresePowerUpsCooldown();
  void StartCooldown(PowerUpType type);

  // Super gems (MainFieldBombs.cpp).
  Routine DestroyLinkedSuperGems();
  Routine Explode(std::shared_ptr<Gem> bomb, Ref<FieldCell> cell);
  Routine RemoveGemsDirectly(Ref<FieldCell> cell, GemLocation direction);
  Routine RemoveGemBlock(Ref<FieldCell> cell, int radius);

  // Falling and refilling (MainFieldRefill.cpp).
  Routine DropDownGems();
  Routine CheckLastLineGems();
  Routine CreateNewGems();
  std::shared_ptr<Gem> ChooseGemInfo(FieldCell& cell, GemType gemType, bool canCreateTurnGems);
  std::shared_ptr<Gem> GetRandomGemInfo(const FieldCell& cell, bool withTurnGems);
  bool TakeFeather();
  bool DrawBerry() const;
  /// Whether no three gems of one type are joined, and another fill could mend that.
  bool CheckDeadLocks() const;
  /// The first cell of the first such group that is not of the excluded type, or null.
  FieldCell* FindGroup(std::optional<GemType> excluded = {}) const;
  /// Whether the gem set can yield one at all.
  bool CanDrawGroup(std::optional<GemType> excluded = {}) const;

  // Running out of moves (MainFieldExtraMoves.cpp).
  void CheckEndOfGame();
  void TakeExtraMoves(bool isForAds, int cost);
  void BuyExtraMoves(int cost);
  void GrantMoves(int moves);
  /// The server has refused moves that were given ahead of its reply. Those of a match that is over stay.
  void TakeBackMoves(const std::shared_ptr<Match3Data>& boughtIn, int moves);
  /// Takes them from the moves left; those that have been played are gone. Gives how many it took.
  int TakeBackNow();
  void GiveUp();

  // The tutorial (MainFieldTutorial.cpp).
  void FollowTutorial();
  void OnTutorialStageStarted(const TutorialStage& stage);
  Routine FindGemToHighlight();
  void HighlightRelatedTutorialGems(const FieldCell& cell);
  void UnHighlightTutorialGems();
  /// A player who has made the chain that the first note asks for has read it.
  void EndFirstChainNote() const;
  void RequestChainTutorial(GemType lastType, GemColor lastColor);
  /// Names her favourite colour in its note, and shows its gem.
  void ShowFavouriteInNote() const;
  /// Shows, in the note on chains, a gem of the colour just linked, or else the colour that the board holds
  /// most of: one that the player can find on it.
  void ShowChainInNote() const;

  std::shared_ptr<const Template> cellTemplate;
  std::shared_ptr<const Template> gemTemplate;
  int columns = 0;
  int rows = 0;
  /// The parent of the cells.
  Ref<Node> background;
  /// As large as the board, wherever it lies: the part of the screen that messages leave to the player.
  Ref<Node> board;

  MatchGameMode mode = MatchGameMode::Game;
  std::shared_ptr<Match3Data> match;
  std::shared_ptr<GirlStaticData> girl;
  std::vector<Ref<FieldCell>> cells;
  /// Every gem of these cells, free or in use.
  std::vector<Ref<GemElement>> gemsPool;
  RoutineHandle initialFill;
  /// The match's own records.
  OrderedMap<PowerUpType, std::shared_ptr<PowerUp>> powerUps;
  /// The point pick-ups that lie on the board, as flags.
  PowerUpType powerUpsOnField = PowerUpType::None;
  /// The colour of the last chain that asked for a note, as a gem.
  GemType lastChainGem = GemType::None;

  TouchFieldMode touchMode = TouchFieldMode::NotTouching;
  /// The chain, in the order in which it was linked, and its end while it is being dragged.
  std::vector<Ref<GemElement>> linkedGems;
  Ref<GemElement> currentGem;
  /// The colour that the chain takes next.
  GemColor currentGemColor = GemColor::None;

  /// Refused while a move was being played out, and taken back at its end.
  int movesToTakeBack = 0;
  int destroyedGemsCount = 0;
  /// The super gems of the chain, which go off once the rest of it is gone.
  std::vector<Ref<GemElement>> needToDestroyGems;
  /// The chain that is being destroyed has crossed the compliment mark.
  bool isComplimentActiveDestroy = false;
};

}  // namespace velmora
