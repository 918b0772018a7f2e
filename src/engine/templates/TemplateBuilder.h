#pragma once

#include <deque>
#include <unordered_map>

#include "engine/draw/Sprite.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Placement.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateElement.h"

namespace velmora {

/// What a template's elements take from the registry and the resources, the same for every instance: worked
/// out as it is compiled, so that building it makes the nodes and reads their fields without looking these
/// up. Only the game's thread touches it, as it does the registry and the resources.
struct Template::Prepared {
  /// The makers of a node's components, by its tag and attributes, or of a component's element; or the
  /// mistake that looking them up met, which building it reports where it would have met it.
  struct Makers {
    std::vector<ComponentRegistry::Maker> makers;
    std::optional<TemplateError> mistake;
  };

  explicit Prepared(const TemplateElement& root);

  /// The sprite that an attribute named when it was last looked up; null when it has not been since the
  /// bundles changed, or when nobody holds that sprite any more.
  SpritePtr FoundSprite(const TemplateAttribute& attribute) const;
  void KeepSprite(const TemplateAttribute& attribute, const SpritePtr& sprite) const;

  /// The registry's revision that the makers are of.
  unsigned revision = 0;
  std::unordered_map<const TemplateElement*, Makers> makers;
  /// Held weakly: a sprite stays loaded only while an instance or a screen ahead holds it.
  mutable std::unordered_map<const TemplateAttribute*, std::weak_ptr<const Sprite>> sprites;
  /// `Resources::Generation` when they were found.
  mutable unsigned generation = 0;
};

/// Builds one instance of an expanded template, and finds its nodes by name for the fields that it binds.
/// Mistakes are thrown as `TemplateError`.
class TemplateBuilder {
 public:
  /// Without a template, every element's components and sprites are looked up as it is made.
  explicit TemplateBuilder(const Template* source = nullptr);

  /// Fills `root`, which is inactive and stays so. Says whether the template wants it active.
  bool Build(const TemplateElement& element, Node& root);

  /// The nodes that a path written at `origin` means, seen from `node`; perhaps none.
  std::vector<Node*> Resolve(std::string_view path, Node& node, const TemplateOrigin& origin) const;
  /// The binding that a field of a component on `node` has by its name alone, or null.
  const TemplateAttribute* ImplyBinding(std::string_view field, Node& node, const TemplateOrigin& origin);
  /// The sprite that a field names, perhaps as the template found it before.
  SpritePtr FindSprite(const FieldValue& value) const;

 private:
  /// How close to a binding a node was written.
  enum class Kinship { SameFile, SameTemplate, Any };

  /// A node that waits for the rest of the tree before its components get their fields.
  struct Pending {
    Node& node;
    Fields fields;
    Placement placement;
    std::vector<Component*> ofTag;
    std::vector<std::pair<Component*, const TemplateElement*>> ofElements;
  };

  bool Make(const TemplateElement& element, Node& node);
  /// The makers of an element's components. Valid until the next call.
  const std::vector<ComponentRegistry::Maker>& MakersOf(const TemplateElement& element);
  void Bind(Pending& entry);
  void Collect(std::string_view name, Node& node, const TemplateOrigin& origin, Kinship kinship,
               std::vector<Node*>& found) const;

  const Template* source;
  /// Null when there is no template, or the registry has changed since it was compiled.
  const Template::Prepared* ready = nullptr;
  std::vector<ComponentRegistry::Maker> lookedUp;
  std::deque<Pending> pending;
  std::unordered_map<const Node*, const TemplateElement*> elements;
  std::deque<TemplateAttribute> impliedBindings;
};

}  // namespace velmora
