// A move, from the release of its chain to the next open input.
#include <stdexcept>

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/sound/SoundManager.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"
#include "match3/board/Scoring.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

/// The sounds of a chain rise in this many steps.
constexpr int LAST_CHAIN_SOUND = 7;
/// Seconds between two fly-outs leaving for their counters.
constexpr float FLY_OUT_INTERVAL = 0.05f;
/// The girl remarks on a move that destroys more gems than this.
constexpr int BIG_MOVE_GEMS = 10;
/// Keeps a berry clear of its gem's score.
constexpr Vec2 BERRY_OFFSET{80, 0};

// A chain of four passes 1, 2, 3 and 7, since its last gem gets the top sound whatever the length.
// Gems that are neither coloured nor hearts stay silent.
void PlayChainSound(GemType type, int number) {
  if (IsColorGem(type)) PlaySound(Format("crystal_destroy{0}", number));
  if (type == GemType::Heart) PlaySound(Format("heart_destroy{0}", number));
}

/// The colour of the super gem that a chain leaves; None when it can leave none.
GemColor SuperGemColor(const std::vector<Ref<GemElement>>& chain) {
  // ChangeLinkedGemsCount shows no preview in these same cases, so the two have to change
  // together.
  if (StaticData::Data().Profile.CurrentDateCount < 1 || chain.back()->Type() == GemType::Heart)
    return GemColor::None;
  // The search runs from the end backwards: red, red, rainbow gives red. A chain without one plain
  // colour gives None.
  const auto colored =
      std::find_if(chain.rbegin(), chain.rend(), [](const auto& gem) { return IsPlainColor(gem->GemColor); });
  return colored == chain.rend() ? GemColor::None : (*colored)->GemColor;
}

}  // namespace

// UnTouchGem starts this with a chain of at least MIN_CHAIN_LENGTH gems, so chain.back() exists.
// The board stays locked until EndMove; a won match returns before that and is never unlocked
// here.
Routine MainField::DestroyLinkedGems() {
  match->GemDestroyCounter = 0;
  match->SetInteractable(false);
  // In this mode TouchFirstGem and UnTouchGem return early, and TakeBackMoves only notes its moves
  // for EndMove to settle.
  touchMode = TouchFieldMode::DestroyingGems;
  // Has to be read before the loop below clears the compliment from the cells. Rules() then
  // applies it to each gem of the move, blasted ones included.
  isComplimentActiveDestroy = CheckComplimentState();

  // The chain's gems go back to the pool, so all that is needed of them later is noted now.
  const std::vector<Ref<GemElement>> chain = linkedGems;
  const int length = static_cast<int>(chain.size());
  const CellKey end = chain.back()->Cell->Key;
  const GemType lastType = chain.back()->Type();
  const GemColor lastColor = chain.back()->GemColor;
  const GemType superGem = SuperGemFor(length);
  const GemColor superGemColor = SuperGemColor(chain);

  for (int number = 1; const Ref<GemElement>& gem : chain) {
    const bool isLast = number == length;
    if (gem) {
      PlayChainSound(gem->Type(), isLast ? LAST_CHAIN_SOUND : std::min(number, LAST_CHAIN_SOUND));
      gem->Cell->SetComplimentState(false);
      // Without force a super gem in the chain is only armed. It goes off in
      // DestroyLinkedSuperGems, after the whole chain has been walked.
      co_await DestroyGem(gem, Force::No);
    }
    co_await Seconds(isLast ? 2 * DESTROY_GEM_TIME : DESTROY_GEM_TIME);
    ++number;
  }
  co_await DestroyLinkedSuperGems();
  match->InvokeLinkGemStartDestroy();
  // Leaves time for the fly-outs to depart: a counter of 12 waits 0.6 seconds.
  co_await Seconds(FLY_OUT_INTERVAL * static_cast<float>(match->GemDestroyCounter));

  // IsGoalCompleted raises OnGameOver itself, so it is asked once here and the answer kept.
  const bool isWon = IsGoalCompleted();
  // The count takes in gems hit by blasts, so a chain of six can pass the limit. UnTouchGem resets
  // it for the next move.
  if (!isWon && !Tutorials().IsTutorialActive && destroyedGemsCount > BIG_MOVE_GEMS)
    OnTurnEnded.Raise(destroyedGemsCount);
  RequestChainTutorial(lastType, lastColor);
  if (isWon) co_return;

  if (superGem != GemType::None && superGemColor != GemColor::None) {
    // The super gem goes in where the chain ended and before the drop, so it falls with the others
    // if there are gaps below it.
    co_await CreateGem(end.column, end.row, superGem, superGemColor, true);
    co_await Seconds(CREATE_GEM_TIME);
    if (!Tutorials().IsTutorialActive) OnSuperGemCreated.Raise();
  }
  linkedGems.clear();
  // Dropping first moves the gaps to the top of each column, where CreateNewGems fills them.
  co_await DropDownGems();
  co_await CreateNewGems();
  if (CheckDeadLocks()) {
    Rebuild();
    co_await PrepareGems();
  }
  EndMove();
}

// The order matters. The move is charged before refused purchases are taken back, and
// CheckEndOfGame comes after the unlocking because it locks the board again when no moves are
// left.
void MainField::EndMove() {
  touchMode = TouchFieldMode::NotTouching;
  match->SetTurnsLeft(match->TurnsLeft() - 1);
  ++match->TotalTurnsInGame;
  --match->VisualTurnsLeft;
  TakeBackNow();
  DecresePowerUpsCooldown();
  TrySpawnCompliment();
  match->SetInteractable(true);
  CheckEndOfGame();
  // Started after the countdown above, so a compliment with a cooldown of 3 still stands at 3 when
  // the next move begins. A rainbow gem collected during the move starts its cooldown earlier and
  // is already down to 2.
  if (std::exchange(isComplimentActiveDestroy, false)) StartCooldown(PowerUpType::Compliment);
}

// Takes one gem off the board and pays it out. Blasts come back here through Explode, so one call
// can clear many gems before it returns.
Routine MainField::DestroyGem(Ref<GemElement> gem, Force force) {
  if (!gem || !gem->CanBeDestroyed(force == Force::Yes)) co_return;
  if (force == Force::No && IsSuperGem(gem->Type()) && !gem->DelayedDestroy) {
    gem->DelayedDestroy = true;
    needToDestroyGems.push_back(gem);
    gem->Blink();
    co_return;
  }

  // Noted while the gem still stands on the board, because the fly-outs start from here.
  const Vec2 position = UIManager::Instance().WorldToScreenPoint(gem->GetNode().WorldPosition());
  // CreateGem adds touch handlers whenever it takes a gem from the pool; one that kept its old
  // handlers would answer a touch twice.
  ReleaseHandlers(*gem);
  gem->ChangeGemScale(GemElement::NORMAL_SCALE);
  gem->UnLinkGem();
  gem->SetState(GemState::None);
  gem->DestroyGem(true);
  ++destroyedGemsCount;
  // The cell is emptied before Explode runs, so a blast that crosses it finds no gem and cannot
  // set off the same one again. The gem keeps its own Cell, which Explode and CollectGem still
  // read.
  gem->Cell->SetCurrentGem(nullptr);
  gem->Cell->SetState(GemState::None);

  if (IsSuperGem(gem->Type())) {
    co_await Explode(gem->Info, gem->Cell);
  } else {
    CollectGem(*gem, position);
  }
}

// Super gems do not come here, as DestroyGem sends them to Explode. A new gem type needs a branch
// of its own, or collecting it throws.
void MainField::CollectGem(const GemElement& gem, Vec2 position) {
  const GemType type = gem.Type();
  if (IsColorGem(type)) {
    CollectColorGem(gem, position);
  } else if (type == GemType::Heart) {
    CollectHeart(gem, position);
  } else if (type == GemType::AdditionalTurn) {
    AddTurns(gem, 1, position);
  } else if (type == GemType::RemoveTurn) {
    // Blowing it up on its way down is the way to be rid of it for nothing.
    if (!gem.Cell->Neighbour(GemLocation::Bot)) AddTurns(gem, -1, position);
  } else if (IsPointPickUp(type)) {
    // Clears the flag that GetRandomGemInfo set when it drew this pick-up; the other flags stay as
    // they are.
    powerUpsOnField = PowerUpType(static_cast<int>(powerUpsOnField) & ~static_cast<int>(PowerUpOf(type)));
    AddScore(gem, PickUpScore(*gem.Info, Rules()), position);
  } else if (type == GemType::PowerUpRainbowGem) {
    AddScore(gem, RainbowGemScore(*gem.Info, Rules()), position);
    StartCooldown(PowerUpType::RainbowGem);
  } else if (type != GemType::None) {
    throw std::out_of_range(Format("A gem of type {0} has no effect", static_cast<int>(type)));
  }
}

void MainField::CollectColorGem(const GemElement& gem, Vec2 position) {
  const std::optional<int> score = ColorGemScore(*gem.Info, Rules());
  // A gem without a score yields no berry and no feather either.
  if (!score) return;
  AddScore(gem, *score, position);
  if (gem.IsBerry) {
    match->SetBerries(match->Berries() + 1);
    OnBerryDropped.Raise(gem.Info, position + BERRY_OFFSET);
  }
  if (gem.IsFeather) {
    // AddScore does nothing in a dungeon match, so the feather adds its point to the score
    // directly.
    match->SetScore(match->Score() + 1);
    OnBerryDropped.Raise(gem.Info, position);
  }
}

void MainField::CollectHeart(const GemElement& gem, Vec2 position) {
  const StaticData& data = StaticData::Data();
  const PassionLevel level = match->PassionLevel();
  const int progress = match->PassionLevelProgress();
  if (!CanRaisePassion(level, progress, data.Match3Data.DefaultPassionLevelLimit, data.UserSkills)) return;
  match->SetPassionLevelProgress(progress + 1);
  OnGemDestroyed.Raise(1, gem.Info, position);
  // With ToNextLevel at 3, the heart that lifts the progress from 2 to 3 goes on to raise the
  // level. At the highest level FindBy finds no successor and the level stays.
  if (progress + 1 < level.ToNextLevel) return;

  PlaySound("heart_destroy8");
  if (const PassionLevel* next =
          FindBy(data.Match3Data.PassionLevels, &PassionLevel::Level, level.Level + 1)) {
    match->SetPreviousPassionLevel(level);
    match->SetPassionLevel(*next);
  }
}

// In a dungeon match the event is skipped too, so nothing flies to the counter.
void MainField::AddScore(const GemElement& gem, int score, Vec2 position) {
  // There only feathers count.
  if (mode == MatchGameMode::DungeonEventGame) return;
  match->SetScore(match->Score() + score);
  OnGemDestroyed.Raise(score, gem.Info, position);
}

// VisualTurnsLeft is left alone, since the move is still on its way to the counter. GrantMoves
// allows for that difference.
void MainField::AddTurns(const GemElement& gem, int turns, Vec2 position) {
  OnGemDestroyed.Raise(turns, gem.Info, position);
  match->SetTurnsLeft(match->TurnsLeft() + turns);
}

// Built afresh for each gem, so a passion level raised partway through a move counts for the gems
// destroyed after it.
ScoreRules MainField::Rules() const {
  return {.Girl = *girl,
          .Skills = StaticData::Data().UserSkills,
          .SelectedPowerUps = MainData().SelectedPowerUp(),
          .PassionLevel = match->PassionLevel().Level,
          .IsComplimented = isComplimentActiveDestroy};
}

// One linked gem on a complimented cell is enough for the whole move.
bool MainField::CheckComplimentState() const {
  return std::ranges::any_of(linkedGems, [](const auto& gem) { return gem->Cell->IsComplimentActive; });
}

/// Ends the match when it is.
bool MainField::IsGoalCompleted() {
  // Reaching the goal exactly wins: 500 of 500 is enough.
  if (match->Score() < match->GoalScore()) return false;
  OnGameOver.Raise(true);
  return true;
}

void MainField::DecresePowerUpsCooldown() {
  for (const auto& [type, powerUp] : powerUps)
    powerUp->CurrentCooldown = std::max(0, powerUp->CurrentCooldown - 1);
}

// Does nothing when no power-up of this type is found. IsActive is cleared here, and
// DecresePowerUpsCooldown then counts down to 0 and no further.
void MainField::StartCooldown(PowerUpType type) {
  PowerUp* powerUp = FindPowerUp(type);
  if (!powerUp) return;
  powerUp->IsActive = false;
  powerUp->CurrentCooldown = powerUp->Cooldown;
}

}  // namespace velmora
