#include "events/EventsComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace velmora {

void RegisterEventsComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<>();
}

}  // namespace velmora
