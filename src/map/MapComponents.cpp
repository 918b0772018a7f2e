/*
 * Hands the component classes of the map folder to the ComponentRegistry that Service returns, one
 * feature after another: activity badge, quests, town, tutorial. The function makes no component
 * itself.
 */
#include "map/MapComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "map/activity/UIActivityElement.h"
#include "map/quests/UIQuestElement.h"
#include "map/quests/UIQuestRewardElement.h"
#include "map/quests/UIQuestsController.h"
#include "map/quests/UIQuestsWindow.h"
#include "map/quests/UISkipQuestPopup.h"
#include "map/town/GirlMapElement.h"
#include "map/town/Profit.h"
#include "map/town/ProfitTimer.h"
#include "map/town/TownScenery.h"
#include "map/town/UIMapWindow.h"
#include "map/town/UIUnlockZonePopup.h"
#include "map/town/Zone.h"
#include "map/tutorial/HelpPopups.h"
#include "map/tutorial/TutorialDatabase.h"
#include "map/tutorial/UITutorialArrowTweener.h"
#include "map/tutorial/UITutorialElement.h"
#include "map/tutorial/UITutorialScreen.h"
#include "map/tutorial/UITutorialStepView.h"
#include "map/tutorial/UITutorialTriggerActivator.h"

namespace velmora {

void RegisterMapComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<UIActivityElement>();
  registry.Add<UIQuestsController, UIQuestsWindow, UIQuestElement, UIQuestRewardElement, UISkipQuestPopup>();
  // RotationCompensator and UIZoneOpenCoditionElement have no include of their own name, so one of
  // the headers above must bring them in; dropping an include that looks unneeded can break this
  // list.
  registry.Add<UIMapWindow, TownScenery, Zone, GirlMapElement, RotationCompensator, Profit, ProfitTimer,
               UIUnlockZonePopup, UIZoneOpenCoditionElement>();
  registry.Add<TutorialDatabase, UITutorialStepView, UITutorialElement, UITutorialTriggerActivator,
               UITutorialArrowTweener>();
  // These five also come from headers with other names.
  registry
      .Add<UIExtraTutorialPopup, UITutorialPopup, UITutorialStep, UITutorialController, UITutorialWindow>();
}

}  // namespace velmora
