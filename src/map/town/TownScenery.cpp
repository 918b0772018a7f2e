/*
 * Applies the light that matches the time of day, both on enabling and whenever the main data
 * changes. Without a matching light the scenery stays as it was.
 */
#include "map/town/TownScenery.h"

#include "core/data/Session.h"
#include "engine/draw/Graphic.h"
#include "engine/templates/Fields.h"
#include "engine/ui/ScrollView.h"

namespace velmora {

void TownScenery::Light::Describe(Fields& fields) {
  fields.Required("time", time);
  fields.Optional("tint", tint);
  fields.Optional("shows", shows);
}

void TownScenery::Describe(Fields& fields) {
  fields.Required("scroll", scroll);
  fields.Required("tinted", tinted);
  fields.List("light", lights);
}

void TownScenery::OnCreate() {
  scroll->SetNormalizedPosition({0.5f, 0.5f});
  MainData().OnMainDataChanged.Add(this, &TownScenery::FollowTimeOfDay);
}

void TownScenery::FollowTimeOfDay() {
  const Light* current = FindBy(lights, &Light::time, MainData().DayTime());
  if (!current) return;
  for (const Light& light : lights) {
    // Tested against the current light's list, so a node that several lights share stays visible
    // whichever of them is visited last.
    for (const Ref<Node>& node : light.shows) node->SetActive(std::ranges::count(current->shows, node) > 0);
  }
  for (const Ref<Graphic>& graphic : tinted) graphic->color = current->tint;
}

}  // namespace velmora
