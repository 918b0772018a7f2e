#include "match3/board/BoardComponents.h"

#include "core/Areas.h"
#include "engine/templates/ComponentRegistry.h"
#include "match3/board/GemElement.h"
#include "match3/board/LinkElement.h"
#include "match3/board/MainField.h"
#include "match3/effects/VisualEffectManager.h"

namespace velmora {

void RegisterBoard() {
  Service<ComponentRegistry>().Add<MainField, FieldCell, GemElement, LinkElement, VisualEffect>();
  Areas().Match.InitVisualEffects = [] { VisualEffectManager::Instance().Init(); };
}

}  // namespace velmora
