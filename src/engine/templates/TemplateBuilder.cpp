/*
 * Builds an instance in two passes. `Make` walks the elements, creates the nodes with their
 * components and queues a `Pending` for each node; `Bind` then goes through the queue and gives
 * the components their fields, when every node that a field may refer to exists. `elements` links
 * each node to the element it came from, and `Collect` uses the origins kept there to prefer nodes
 * written close to a binding. `Template::Prepared` carries makers and sprites from one instance to
 * the next.
 */
#include "engine/templates/TemplateBuilder.h"

#include "engine/draw/Sprite.h"
#include "engine/input/PointerHandler.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/HitArea.h"

namespace velmora {

Template::Prepared::Prepared(const TemplateElement& root) {
  const ComponentRegistry& registry = Service<ComponentRegistry>();
  revision = registry.Revision();
  const auto look = [&](const TemplateElement& element, auto find) {
    // The entry exists even when the lookup throws, so `MakersOf` finds the mistake there and
    // throws it when the build reaches this element. Compiling goes on regardless.
    Makers& entry = makers[&element];
    try {
      entry.makers = find();
    } catch (const TemplateError& error) {
      entry.mistake = error;
    }
  };
  // As `Make` walks it: the children of a component's element are its records.
  const auto visit = [&](const auto& self, const TemplateElement& node) -> void {
    look(node, [&] { return registry.ForNode(node); });
    for (const TemplateElement& child : node.children) {
      if (child.IsComponent()) {
        look(child, [&] { return std::vector{registry.ForComponent(child)}; });
      } else {
        self(self, child);
      }
    }
  };
  visit(visit, root);
}

SpritePtr Template::Prepared::FoundSprite(const TemplateAttribute& attribute) const {
  if (const unsigned now = Resources::Generation(); now != generation) {
    // One change of generation empties the whole cache, since any name may now mean another
    // sprite.
    sprites.clear();
    generation = now;
    return nullptr;
  }
  const auto found = sprites.find(&attribute);
  return found == sprites.end() ? nullptr : found->second.lock();
}

void Template::Prepared::KeepSprite(const TemplateAttribute& attribute, const SpritePtr& sprite) const {
  // Checked here too, as `Template::FindSprites` keeps sprites without asking for them first.
  // Under an old generation, the next `FoundSprite` would throw the new entry away.
  if (const unsigned now = Resources::Generation(); now != generation) {
    sprites.clear();
    generation = now;
  }
  sprites[&attribute] = sprite;
}

TemplateBuilder::TemplateBuilder(const Template* source) : source(source) {
  // Makers of an older registry revision are left aside, and `MakersOf` asks the registry instead.
  // `source` stays in use for its sprites, which go by a generation of their own.
  if (source && source->Ready().revision == Service<ComponentRegistry>().Revision()) ready = &source->Ready();
}

bool TemplateBuilder::Build(const TemplateElement& element, Node& root) {
  const bool isActive = Make(element, root);
  // The queue holds children before their parents, so a component's `Describe` runs when the nodes
  // below it are bound.
  for (Pending& entry : pending) Bind(entry);
  return isActive;
}

const std::vector<ComponentRegistry::Maker>& TemplateBuilder::MakersOf(const TemplateElement& element) {
  if (ready) {
    if (const auto found = ready->makers.find(&element); found != ready->makers.end()) {
      if (found->second.mistake) throw *found->second.mistake;
      return found->second.makers;
    }
  }
  const ComponentRegistry& registry = Service<ComponentRegistry>();
  // The result lives in `lookedUp`, which the next call overwrites. `Make` is therefore done with
  // an element's makers before it goes on to the children.
  lookedUp = element.IsComponent() ? std::vector{registry.ForComponent(element)} : registry.ForNode(element);
  return lookedUp;
}

bool TemplateBuilder::Make(const TemplateElement& element, Node& node) {
  elements[&node] = &element;
  std::vector<Component*> ofTag;
  for (const auto make : MakersOf(element)) ofTag.push_back(&node.Attach(make()));

  Fields fields(*this, element, node);
  bool isActive = true;
  fields.Optional("active", isActive);
  const Placement placement(fields, node);
  // The placement is copied with its record of which axes have a size, for `FitToContent` in
  // `Bind`. The fields move along, so that attributes read so far and those that the components
  // read later are counted together.
  Pending entry{node, std::move(fields), placement, std::move(ofTag)};

  for (const TemplateElement& child : element.children) {
    if (child.IsComponent()) {
      entry.ofElements.emplace_back(&node.Attach(MakersOf(child).front()()), &child);
    } else {
      Node& childNode = node.AddChild(child.tag);
      // The child gets its own state before its fields are bound. The root is still inactive at
      // this point; `Template::Build` activates it after binding.
      childNode.SetActive(Make(child, childNode));
    }
  }
  // After its children, so that a component finds those below it bound.
  pending.push_back(std::move(entry));
  return isActive;
}

void TemplateBuilder::Bind(Pending& entry) {
  for (Component* component : entry.ofTag) component->Describe(entry.fields);
  // The components of the tag share the node's attributes, so one is unknown only after all of
  // them have described their fields. A component with an element of its own is checked by itself
  // below.
  entry.fields.RejectUnknownAttributes();
  for (const auto& [component, element] : entry.ofElements) {
    Fields fields(*this, *element, entry.node);
    if (bool isEnabled = true; fields.Optional("enabled", isEnabled)) component->SetEnabled(isEnabled);
    component->Describe(fields);
    fields.RejectUnknown();
  }
  // Needs the components' fields, since it reads the text's style and the image's sprite.
  entry.placement.FitToContent();
  if (entry.node.Get<PointerHandler>()) MakeHittable(entry.node);
}

void TemplateBuilder::Collect(std::string_view name, Node& node, const TemplateOrigin& origin,
                              Kinship kinship, std::vector<Node*>& found) const {
  // Nodes that this builder did not make have no element and never match, but the search still
  // goes through their children.
  if (const auto element = node.name == name ? elements.find(&node) : elements.end();
      element != elements.end()) {
    // The root of a reused template counts as written where it is used, so the file that uses it
    // finds it as one of its own.
    const TemplateOrigin& written =
        element->second->usedAt ? *element->second->usedAt : element->second->origin;
    const bool isKin =
        kinship == Kinship::Any ||
        (written.depth == origin.depth && (kinship == Kinship::SameTemplate || written.file == origin.file));
    if (isKin) found.push_back(&node);
  }
  for (const auto& child : node.Children()) Collect(name, *child, origin, kinship, found);
}

std::vector<Node*> TemplateBuilder::Resolve(std::string_view path, Node& node,
                                            const TemplateOrigin& origin) const {
  std::vector<Node*> found{&node};
  bool mayWiden = true;
  for (const std::string_view name : SplitWords(path, "/")) {
    const std::vector<Node*> starts = std::exchange(found, {});
    // Closeness in writing goes before closeness in the tree: for the first name, a node of the
    // same file under a distant ancestor wins over one of another file right below `node`.
    for (const Kinship kinship : {Kinship::SameFile, Kinship::SameTemplate, Kinship::Any}) {
      if (!found.empty()) break;
      for (Node* start : starts) Collect(name, *start, origin, kinship, found);
      if (!mayWiden) continue;
      // Widens one ancestor at a time and stops at the first with a match. The parent of the
      // instance's root is not in `elements`, so the search stays within the instance.
      for (Node* scope = node.Parent(); found.empty() && elements.contains(scope); scope = scope->Parent()) {
        Collect(name, *scope, origin, kinship, found);
      }
    }
    // Only the first name may widen. In "Row/Icon", Row may be found from an ancestor, but Icon
    // has to lie within a Row that was found.
    mayWiden = false;
  }
  return found;
}

SpritePtr TemplateBuilder::FindSprite(const FieldValue& value) const {
  // Only a whole attribute is kept; the words of a list are looked up each time.
  const bool isWhole =
      value.text.data() == value.attribute.value.data() && value.text.size() == value.attribute.value.size();
  const Template::Prepared* prepared = source ? &source->Ready() : nullptr;
  if (!prepared || !isWhole) return Resources::Find<Sprite>(value.text);
  if (SpritePtr kept = prepared->FoundSprite(value.attribute)) return kept;
  SpritePtr sprite = Resources::Find<Sprite>(value.text);
  // A miss is not kept, so the next instance looks again.
  if (sprite) prepared->KeepSprite(value.attribute, sprite);
  return sprite;
}

const TemplateAttribute* TemplateBuilder::ImplyBinding(std::string_view field, Node& node,
                                                       const TemplateOrigin& origin) {
  std::string name(field);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  std::vector<Node*> found;
  // A field `title` is bound to a node `Title` at or below this one, as if "#Title" were written.
  // Nodes of another depth are left out, so a reused template's inner names are not bound by
  // chance.
  Collect(name, node, origin, Kinship::SameTemplate, found);
  if (found.empty()) return nullptr;
  // A deque keeps its elements in place as it grows, so the pointers given out stay valid as long
  // as the builder.
  return &impliedBindings.emplace_back(TemplateAttribute{std::string(field), "#" + name, origin});
}

}  // namespace velmora
