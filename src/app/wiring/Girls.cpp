#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "engine/scene/Scene.h"
#include "girls/GirlsComponents.h"
#include "girls/figure/UIGirl.h"

namespace velmora {

void WireGirls() {
  RegisterGirlsComponents();
  Areas().Girls.FaceBounds = [] {
    std::vector<Rect> faces;
    for (const Ref<UIGirl>& figure : Scene::Current().Root().GetAllBelow<UIGirl>()) {
      if (const std::optional<Rect> face = figure->FaceBounds()) faces.push_back(*face);
    }
    return faces;
  };
}

}  // namespace velmora
