#pragma once

#include <deque>
#include <optional>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Singleton.h"
#include "map/tutorial/TutorialDatabase.h"

namespace velmora {

class UITutorialStepView;

/// Runs the scripted tutorials, one at a time and stage by stage, and raises the events that the board, the
/// screens and the lit elements follow. A tutorial counts as complete from its start, but the server learns
/// of it only at its end, so a run that stops in the middle gets it again.
class TutorialManager : public Singleton<TutorialManager> {
 public:
  /// Loads the script with nothing complete, and drops whatever was running. The profile then tells what is
  /// done.
  void Init();

  bool IsTutorialComplete(TutorialType type) const;
  /// Whether every tutorial of the interface is complete. False until the script is loaded.
  bool IsTutorialFullComplete() const;
  /// `tutorialStep` is the value of a `TutorialType`. A forced call never raises `OnTutorialFullComplete`.
  void CompleteTutorialStep(int tutorialStep, bool complete, bool isForce);

  /// Looks for the first open tutorial of the interface, and keeps it for `LoadCurrentUncompletedTutorial`.
  bool HaveUncompletedTutorial();
  /// Opens the screen on which that tutorial begins, and starts it.
  void LoadCurrentUncompletedTutorial();

  /// Queues it when another is running. For a complete one, the next in line starts instead.
  void StartTutorial(TutorialType type);
  /// Ends the current stage and goes on, to the next stage or to the tutorial's end.
  void NextTutorialStage();
  /// Starts the stage that waits for a trigger, if it is of this type. `None` stands for any.
  void StartNextTriggeredTutorialStage(TutorialStageType type = TutorialStageType::None);

  /// The stage that started last, also after its end; null before the first.
  std::shared_ptr<const TutorialStage> CurrentStage() const { return currentTutorialStage; }
  /// The stage that was asked for last, even while its start is still delayed; 0 before the first.
  TutorialStageType CurrentStageType() const { return currentTutorialStageType; }
  /// Whether the current stage has started and not yet ended.
  bool IsStageShown() const { return isStageShown; }
  /// What the current stage shows, while it is shown; empty for a stage whose view has gone.
  Ref<UITutorialStepView> CurrentView() const {
    return isStageShown ? currentView : Ref<UITutorialStepView>();
  }

  /// Makes the pointing hand as a child of `parent`.
  Ref<Node> SpawnHand(Node& parent, Vec2 position);

  bool IsTutorialActive = false;

  Event<const TutorialStage&> OnTutorialStageStarted;
  Event<const TutorialStage&> OnTutorialStageEnded;
  /// For listeners that want to get ready for a tutorial. The runner itself does not raise it.
  Event<const Tutorial&> OnTutorialPrepare;
  Event<const Tutorial&> OnTutorialStarted;
  Event<const Tutorial&> OnTutorialEnded;
  Event<> OnTutorialFullComplete;

 private:
  using StagePtr = std::shared_ptr<const TutorialStage>;

  void OnCreate() override;
  std::shared_ptr<Tutorial> Find(TutorialType type) const;
  /// Null when the current tutorial has no stage of that order.
  StagePtr FindStage(int order) const;
  /// Opens the screen on which a resumed tutorial begins (TutorialScreens.cpp).
  void PrepareScreen(TutorialType type);
  void Begin(const std::shared_ptr<Tutorial>& tutorial);
  void StartTutorialStage(const StagePtr& stage);
  void ShowStage(const StagePtr& stage);
  void EndTutorial();
  void StartNextInLine();

  /// In the script's order. Absent until it is loaded.
  std::optional<Records<Tutorial>> tutorials;
  std::deque<TutorialType> tutorialQueue;
  /// The one that started last, also after its end.
  std::shared_ptr<Tutorial> currentTutorial;
  std::shared_ptr<Tutorial> currentUncompletedTutorial;
  StagePtr currentTutorialStage;
  StagePtr nextTriggeredTutorialStage;
  TutorialStageType currentTutorialStageType{};
  bool isStageShown = false;
  /// The view of the stage last shown.
  Ref<UITutorialStepView> currentView;
  bool isStagePending = false;
};

/// Short for `TutorialManager::Instance()`.
inline TutorialManager& Tutorials() { return TutorialManager::Instance(); }

}  // namespace velmora
