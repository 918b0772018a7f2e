#include "map/MapComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace velmora {

void RegisterMapComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<>();
}

}  // namespace velmora
