/*
 * Registers the map components and connects four areas to the managers behind them. The lambdas
 * look up their manager when they are called, so the wiring itself initialises none of them.
 */
#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "map/MapComponents.h"
#include "map/activity/NewActivityManager.h"
#include "map/quests/QuestManager.h"
#include "map/town/MapGameplayManager.h"
#include "map/tutorial/TutorialManager.h"

namespace velmora {
namespace {

void WireQuests() {
  // The start-up calls this after the bundles have loaded, later than the Init of Activity and
  // Tutorial, which follow the server connection.
  Areas().Quests.Init = [] { Quests().Init(); };
  Areas().Quests.CheckCompletedQuests = [] { Quests().CheckCompletedQuests(); };
  Areas().Quests.UpdateQuestProgress = [](QuestGoalType type, int amount, std::optional<int> key) {
    Quests().UpdateQuestProgress(type, amount, key);
  };

  Areas().Activity.Init = [] { NewActivityManager::Instance().Init(); };
  Areas().Activity.SetActivityItem = [](ActivityType types, int count) {
    NewActivityManager::Instance().SetActivityItem(types, count);
  };
}

void WireTutorial() {
  Areas().Tutorial.Init = [] { Tutorials().Init(); };
  Areas().Tutorial.CompleteTutorialStep = [](int step, bool complete, bool isForce) {
    Tutorials().CompleteTutorialStep(step, complete, isForce);
  };
  // Turns the manager's answer round. ShowNotice asks this for each notice that is not already
  // urgent, which can be before Tutorial.Init has run, as with the notice of technical works.
  Areas().Tutorial.IsUnfinished = [] { return !Tutorials().IsTutorialFullComplete(); };
}

}  // namespace

/// This area answers Map, Quests, Activity and Tutorial of `Areas()`.
void WireMap() {
  RegisterMapComponents();
  WireQuests();
  WireTutorial();
  Areas().Map.PrepareZones = [] { MapGameplayManager::Instance().PrepareZones(); };
  Areas().Map.PrepareGirls = [] { MapGameplayManager::Instance().PrepareGirls(); };
}

}  // namespace velmora
