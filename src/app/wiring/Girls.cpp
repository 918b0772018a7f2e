/*
 * Registers the girls' components and lets other areas ask where the faces in the scene are.
 */
#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "engine/scene/Scene.h"
#include "girls/GirlsComponents.h"
#include "girls/figure/UIGirl.h"

namespace velmora {

void WireGirls() {
  RegisterGirlsComponents();
  Areas().Girls.FaceBounds = [] {
    std::vector<std::pair<const Node*, Rect>> faces;
    // Searches the whole scene at each call. Figures that report no face are left out, so the list
    // may be empty.
    for (const Ref<UIGirl>& figure : Scene::Current().Root().GetAllBelow<UIGirl>()) {
      if (const std::optional<Rect> face = figure->FaceBounds())
        faces.emplace_back(&figure->GetNode(), *face);
    }
    return faces;
  };
}

}  // namespace velmora
