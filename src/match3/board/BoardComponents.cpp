/*
 * Registers the board's components by type, and ties visual effects to an attribute.
 */
#include "match3/board/BoardComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "match3/board/GemElement.h"
#include "match3/board/LinkElement.h"
#include "match3/board/MainField.h"
#include "match3/effects/VisualEffectManager.h"

namespace velmora {

void RegisterBoard() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<MainField, FieldCell, GemElement, LinkElement>();
  // A VisualEffect goes by the duration attribute, on both node and particles tags.
  for (const char* tag : {"node", "particles"}) registry.AddAttribute<VisualEffect>(tag, "duration");
}

}  // namespace velmora
