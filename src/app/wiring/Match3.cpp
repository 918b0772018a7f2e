/*
 * Registers the match components and assigns the `Areas().Match` calls, through which lower floors
 * reach the match without including it. The lambdas look up their manager or component when
 * called, so wiring itself creates no manager.
 */
#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "engine/templates/Template.h"
#include "match3/Match3Components.h"
#include "match3/effects/VisualEffectManager.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/screen/UIBerryCountElement.h"

namespace velmora {

void WireMatch3() {
  RegisterMatch3Components();

  Areas().Match.InitVisualEffects = [] { VisualEffectManager::Instance().Init(); };
  Areas().Match.TechnicalWorkCheck = [] { Match3GameplayManager::Instance().TechnicalWorkCheck(); };
  Areas().Match.CreateBerryCounter = [](Node& parent) {
    return Instantiate(UIBerryCountElement::TEMPLATE, parent);
  };
  Areas().Match.SetBerryCount = [](Node& counter, float count) {
    counter.Get<UIBerryCountElement>()->SetCount(count);
  };
}

}  // namespace velmora
