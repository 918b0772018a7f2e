/*
 * Drives a tutorial from request to end. `StartTutorial` begins, queues or skips it; `Begin` leads
 * to `StartTutorialStage`, which blocks input for the stage's offset, and then to `ShowStage`.
 * From there `NextTutorialStage` moves on, parks the next stage for a trigger, or calls
 * `EndTutorial`, which tells the server and starts the next in line. Delays run as tweens owned by
 * the manager, so `Init` can cancel a run by killing them.
 */
#include "map/tutorial/TutorialManager.h"

#include <algorithm>

#include "core/log/MainLogger.h"
#include "engine/Engine.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "map/tutorial/UITutorialStepView.h"
#include "server/NewServerManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

/// Above the popups and below the input blocker.
constexpr int VIEW_ORDER = 400;

bool IsOpenUiTutorial(const std::shared_ptr<Tutorial>& tutorial) {
  return tutorial->Category == TutorialCategory::UI && !tutorial->IsComplete;
}

}  // namespace

void TutorialManager::OnCreate() {
  // The blocker is one switch for all, and others lift it when their own wait is over.
  Engine::Current().OnFrameStart.Add(this, [this] {
    if (isStagePending) UIManager::Instance().LockUI(true);
  });

  GetNode().SetParent(Scene::Current().Canvas());
  GetNode().FillParent();
  GetNode().sortingOrder = VIEW_ORDER;
}

void TutorialManager::Init() {
  // A restart can come in the middle of a stage, whose view would otherwise cover the splash screen.
  tween::KillAll(*this);
  GetNode().DestroyChildren();
  // The killed tween would have lifted the blocker, so it is lifted here, but only if a stage of
  // ours was pending.
  if (std::exchange(isStagePending, false)) UIManager::Instance().LockUI(false);
  currentTutorial = currentUncompletedTutorial = nullptr;
  currentTutorialStage = nextTriggeredTutorialStage = nullptr;
  currentTutorialStageType = {};
  isStageShown = IsTutorialActive = false;
  tutorialQueue.clear();

  const auto database = Instantiate<TutorialDatabase>(TutorialDatabase::FILE_NAME, GetNode());
  if (!database) return;
  tutorials.emplace();
  // Tutorials move into shared records that outlive the template, whose node is destroyed right
  // after.
  for (Tutorial& tutorial : database->Tutorials) tutorials->push_back(Share(std::move(tutorial)));
  database->GetNode().Destroy();
}

std::shared_ptr<Tutorial> TutorialManager::Find(TutorialType type) const {
  return tutorials ? FindBy(*tutorials, &Tutorial::Type, type) : nullptr;
}

TutorialManager::StagePtr TutorialManager::FindStage(int order) const {
  const TutorialStage* stage = FindBy(currentTutorial->Stages, &TutorialStage::Order, order);
  // Points at the stage but shares ownership of its tutorial, so a stage held by a tween or a
  // listener stays valid after the list is replaced. `currentTutorial` must be set before this is
  // called.
  return stage ? StagePtr(currentTutorial, stage) : nullptr;
}

bool TutorialManager::IsTutorialComplete(TutorialType type) const {
  const auto tutorial = Find(type);
  return tutorial && tutorial->IsComplete;
}

bool TutorialManager::IsTutorialFullComplete() const {
  // Board tutorials do not count, and a loaded script without open interface tutorials is
  // complete, even if it is empty.
  return tutorials && std::ranges::none_of(*tutorials, IsOpenUiTutorial);
}

void TutorialManager::CompleteTutorialStep(int tutorialStep, bool complete, bool isForce) {
  if (const auto tutorial = Find(static_cast<TutorialType>(tutorialStep))) tutorial->IsComplete = complete;
  // Raised on each unforced call that finds the interface tutorials complete, so listeners can
  // hear it more than once.
  if (!isForce && IsTutorialFullComplete()) OnTutorialFullComplete.Raise();
}

bool TutorialManager::HaveUncompletedTutorial() {
  currentUncompletedTutorial = nullptr;
  if (!tutorials) return false;
  for (const auto& tutorial : *tutorials) {
    // A strict comparison, so the script's order settles a tie: with open tutorials of order 3, 1
    // and 1, the first 1 is kept.
    const bool isEarlier = !currentUncompletedTutorial || tutorial->Order < currentUncompletedTutorial->Order;
    if (IsOpenUiTutorial(tutorial) && isEarlier) currentUncompletedTutorial = tutorial;
  }
  return currentUncompletedTutorial != nullptr;
}

void TutorialManager::LoadCurrentUncompletedTutorial() {
  Console::Info("Try to load uncompleted tutorial");
  const auto resumed = currentUncompletedTutorial;
  if (!resumed) return;
  Console::Warning(Format("Load uncompleted tutorial {0}", EnumName(resumed->Type)));

  for (const auto& tutorial : *tutorials) {
    // Sets the flag directly, so neither the event nor the server hears of these skipped
    // tutorials.
    if (IsOpenUiTutorial(tutorial) && tutorial->Order < resumed->Order) tutorial->IsComplete = true;
  }
  // The screen is opened before the start, so that the first stage does not begin over the wrong
  // one.
  PrepareScreen(resumed->Type);
  StartTutorial(resumed->Type);
}

void TutorialManager::StartTutorial(TutorialType type) {
  Console::Info(Format("Start tutorial type = {0}", EnumName(type)));
  // A game without a script has no tutorial to miss.
  if (!tutorials || tutorials->empty()) return;

  const auto tutorial = Find(type);
  if (!tutorial) {
    MainLogger::LogFormat(LogErrorType::CriticalError,
                          "Tutorial with Type {0} does not found in tutorial's list!", EnumName(type));
  } else if (tutorial->IsComplete) {
    StartNextInLine();
  } else if (IsTutorialActive) {
    tutorialQueue.push_back(type);
  } else {
    Begin(tutorial);
  }
}

// Requests in the queue go before the scripted successor. A queued tutorial that has become
// complete meanwhile leads back here through `StartTutorial`, and the next entry gets its turn.
void TutorialManager::StartNextInLine() {
  if (!tutorialQueue.empty()) {
    const TutorialType queued = tutorialQueue.front();
    tutorialQueue.pop_front();
    StartTutorial(queued);
    return;
  }
  // A successor that is complete too ends the line: starting it would only lead back here.
  const TutorialType next = currentTutorial ? currentTutorial->NextTutorial : TutorialType::None;
  if (next != TutorialType::None && !IsTutorialComplete(next)) StartTutorial(next);
}

void TutorialManager::Begin(const std::shared_ptr<Tutorial>& tutorial) {
  // May raise `OnTutorialFullComplete` at once. Its listeners run before the two assignments below
  // and still see the previous tutorial as the current one.
  CompleteTutorialStep(static_cast<int>(tutorial->Type), /*complete=*/true, /*isForce=*/false);
  IsTutorialActive = true;
  // `FindStage` searches this tutorial, so it must be set before the lookups that follow.
  currentTutorial = tutorial;
  // Without a delay there is no moment at which a second tap could lead away from the first stage.
  isStagePending = tutorial->NextTutorialDelay <= 0 && FindStage(0);
  // With a delay of 2 seconds and a first stage offset of 0.5, the view appears after 2.5 seconds,
  // and this class blocks input for the last 0.5 of them. Without a stage 0 the tutorial stays
  // active until `NextTutorialStage` is called.
  tween::After(tutorial->NextTutorialDelay, this, [this, tutorial] {
    if (const StagePtr first = FindStage(0)) StartTutorialStage(first);
    OnTutorialStarted.Raise(*tutorial);
  }).InRealTime();
}

void TutorialManager::StartTutorialStage(const StagePtr& stage) {
  UIManager::Instance().LockUI(true);
  isStagePending = true;
  // From here until `ShowStage`, this type belongs to the coming stage while
  // `currentTutorialStage` is still the previous one.
  currentTutorialStageType = stage->Id;
  tween::After(stage->StartStageOffset, this, [this, stage] { ShowStage(stage); }).InRealTime();
}

void TutorialManager::ShowStage(const StagePtr& stage) {
  UIManager::Instance().LockUI(false);
  isStagePending = false;
  isStageShown = true;
  // Stage, flag and view are set before the event, so its listeners can query them. A stage whose
  // view could not be made counts as shown all the same.
  currentTutorialStage = stage;
  currentView = Instantiate<UITutorialStepView>(stage->View, GetNode());
  if (currentView) currentView->Init(stage);
  OnTutorialStageStarted.Raise(*stage);
}

void TutorialManager::NextTutorialStage() {
  // A tutorial without a first stage has nothing to show, so the first call ends it.
  if (IsTutorialActive && !FindStage(0)) return EndTutorial();
  // Trigger buttons outlive their stages, and must not end a stage or a tutorial twice.
  if (!isStageShown) return;

  const StagePtr ended = currentTutorialStage;
  // Cleared before the event, so a listener that calls this method again returns early instead of
  // ending the stage twice.
  isStageShown = false;
  OnTutorialStageEnded.Raise(*ended);
  // Orders 0, 1 and 3 end after 1, because 2 is looked for and not found.
  const StagePtr next = FindStage(ended->Order + 1);
  if (!next) {
    EndTutorial();
  } else if (ended->CompleteType == TutorialStageCompleteType::Trigger) {
    // The tutorial stays active with no stage shown until `StartNextTriggeredTutorialStage` is
    // called with a fitting type.
    nextTriggeredTutorialStage = next;
  } else {
    StartTutorialStage(next);
  }
}

void TutorialManager::StartNextTriggeredTutorialStage(TutorialStageType type) {
  if (!nextTriggeredTutorialStage) return;
  if (type != TutorialStageType::None && type != nextTriggeredTutorialStage->Id) return;
  // Emptied as it is taken, so a second trigger finds nothing to start.
  StartTutorialStage(std::exchange(nextTriggeredTutorialStage, nullptr));
}

void TutorialManager::EndTutorial() {
  // Held locally because a listener of the event below may start another tutorial and replace
  // `currentTutorial`.
  const auto ended = currentTutorial;
  // Must be cleared before `StartNextInLine`, or the next tutorial would be queued behind one that
  // is already over.
  IsTutorialActive = false;
  Server().CompleteTutorialStep(static_cast<int>(ended->Type));
  OnTutorialEnded.Raise(*ended);
  StartNextInLine();
}

Ref<Node> TutorialManager::SpawnHand(Node& parent, Vec2 position) {
  const Ref<Node> hand = Instantiate("Prefabs/Tutorial/Hand", parent);
  if (hand) hand->SetAnchoredPosition(position);
  return hand;
}

}  // namespace velmora
