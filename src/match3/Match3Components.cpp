#include "match3/Match3Components.h"

#include "engine/templates/ComponentRegistry.h"

namespace velmora {

void RegisterMatch3Components() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<>();
}

}  // namespace velmora
