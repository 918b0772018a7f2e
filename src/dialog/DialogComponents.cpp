#include "dialog/DialogComponents.h"

#include "dialog/emotion/AnimationElement.h"
#include "dialog/emotion/EmotionsController.h"
#include "dialog/visit/UIVisitGirlPopup.h"
#include "engine/templates/ComponentRegistry.h"

namespace velmora {

void RegisterDialogComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<AnimationElement, EmotionsController>();
  registry.Add<UIVisitGirlPopup>();
}

}  // namespace velmora
