#pragma once

#include <deque>
#include <unordered_map>

#include "engine/templates/Fields.h"
#include "engine/templates/Placement.h"
#include "engine/templates/TemplateElement.h"

namespace velmora {

/// Builds one instance of an expanded template, and finds its nodes by name for the fields that it binds.
/// Mistakes are thrown as `TemplateError`.
class TemplateBuilder {
 public:
  /// Fills `root`, which is inactive and stays so. Says whether the template wants it active.
  bool Build(const TemplateElement& element, Node& root);

  /// The nodes that a path written at `origin` means, seen from `node`; perhaps none.
  std::vector<Node*> Resolve(std::string_view path, Node& node, const TemplateOrigin& origin) const;
  /// The binding that a field of a component on `node` has by its name alone, or null.
  const TemplateAttribute* ImplyBinding(std::string_view field, Node& node, const TemplateOrigin& origin);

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
  void Bind(Pending& entry);
  void Collect(std::string_view name, Node& node, const TemplateOrigin& origin, Kinship kinship,
               std::vector<Node*>& found) const;

  std::deque<Pending> pending;
  std::unordered_map<const Node*, const TemplateElement*> elements;
  std::deque<TemplateAttribute> impliedBindings;
};

}  // namespace velmora
