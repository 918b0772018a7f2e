#include "girls/GirlsComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "girls/bubble/UIGirlImageBubble.h"
#include "girls/figure/UIGiftsController.h"
#include "girls/figure/UIGirl.h"

namespace velmora {

void RegisterGirlsComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<UIGirl, UIGiftsController, UIGirlImageBubble>();
}

}  // namespace velmora
