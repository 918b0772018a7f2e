#include "map/MapComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "map/activity/UIActivityElement.h"
#include "map/tutorial/TutorialDatabase.h"
#include "map/tutorial/UITutorialElement.h"
#include "map/tutorial/UITutorialStepView.h"

namespace velmora {

void RegisterMapComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<UIActivityElement>();
  registry.Add<TutorialDatabase, UITutorialStepView, UITutorialElement>();
}

}  // namespace velmora
