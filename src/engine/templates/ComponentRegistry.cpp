/*
 * Fills the tables that turn template tags and attributes into maker functions, and answers
 * lookups in them. The constructor registers the built-in components by class name, then the
 * lower-case tags, then the attributes that bring in an extra component. `ForNode` looks up node
 * tags and `ForComponent` class names; both throw a `TemplateError` at the element's origin when
 * the tag is unknown.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Format.h"
#include "engine/draw/FigureMask.h"
#include "engine/draw/Opaque.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/LeadsTo.h"
#include "engine/templates/TemplateElement.h"
#include "engine/text/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeptClear.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace velmora {

ComponentRegistry::ComponentRegistry() {
  Add<Button, Column, Dropdown, Grid, HitArea, Image, Row, Scrollbar, ScrollView, Text, TextInput, Toggle>();
  Add<AudioPlayer, FigureMask, KeptClear, LeadsTo, Opaque, ParticleSystem, SkeletonView>();

  AddTag<>("node");
  AddTag<Image>("image");
  AddTag<Text>("text");
  AddTag<Button>("button");
  AddTag<Row>("row");
  AddTag<Column>("column");
  AddTag<Grid>("grid");
  AddTag<ScrollView>("scroll");
  AddTag<Toggle>("toggle");
  AddTag<Dropdown>("dropdown");
  AddTag<Scrollbar>("scrollbar");
  AddTag<TextInput>("input");
  AddTag<SkeletonView>("skeleton");
  AddTag<ParticleSystem>("particles");
  AddTag<FigureMask>("mask");

  // The tags above give these nodes no `Image`, so a sprite or a color on the element is what
  // brings one in.
  for (const char* tag :
       {"button", "row", "column", "grid", "scroll", "toggle", "dropdown", "scrollbar", "input"}) {
    AddAttribute<Image>(tag, "sprite");
    AddAttribute<Image>(tag, "color");
  }
}

void ComponentRegistry::AddComponent(const std::type_info& type, Maker make) {
  const std::string name = TypeName(type);
  // Keeps what follows the last colon, so `velmora::Image` is stored as `Image`. Without a colon,
  // `npos + 1` wraps to 0 and the whole name stays. A second class with the same short name
  // replaces the first.
  components[name.substr(name.rfind(':') + 1)] = make;
  ++revision;
}

std::vector<ComponentRegistry::Maker> ComponentRegistry::ForNode(const TemplateElement& element) const {
  const auto tag = tags.find(element.tag);
  if (tag == tags.end())
    throw TemplateError(element.origin, Format("<{0}> is not a kind of node", element.tag));
  std::vector<Maker> makers = tag->second.always;
  for (const auto& [attribute, make] : tag->second.byAttribute) {
    // `sprite` and `color` lead to the same maker, so a button that has both still gets one
    // `Image`.
    if (element.Has(attribute) && std::ranges::count(makers, make) == 0) makers.push_back(make);
  }
  return makers;
}

ComponentRegistry::Maker ComponentRegistry::ForComponent(const TemplateElement& element) const {
  const auto component = components.find(element.tag);
  if (component == components.end()) {
    throw TemplateError(element.origin, Format("no component <{0}> is registered", element.tag));
  }
  return component->second;
}

}  // namespace velmora
