#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Where something was written.
struct TemplateOrigin {
  std::string file;
  int line = 0;
  /// How many `use` elements lie between it and the template that is being built.
  int depth = 0;
};

struct TemplateAttribute {
  std::string name;
  std::string value;
  TemplateOrigin origin;
};

/// An XML element: a node, a component or a record.
struct TemplateElement {
  std::string tag;
  std::vector<TemplateAttribute> attributes;
  std::vector<TemplateElement> children;
  TemplateOrigin origin;
  /// For the root of a reused template, where it was asked for. Names are looked up by this.
  std::optional<TemplateOrigin> usedAt;

  bool IsComponent() const { return tag[0] >= 'A' && tag[0] <= 'Z'; }
  const TemplateAttribute* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  /// Empty when there is no such attribute.
  std::string_view Value(std::string_view name) const;
  /// Adds the attribute, in place of one of the same name.
  void Set(TemplateAttribute attribute);
  /// Adds the attribute unless there is one of that name.
  void SetDefault(std::string name, std::string value);
  void Remove(std::string_view name);
};

/// A mistake in a template. It never leaves the templates' own code: the caller gets a console error instead.
class TemplateError : public std::runtime_error {
 public:
  TemplateError(const TemplateOrigin& origin, std::string_view problem);
};

/// Whether an attribute may name a sprite or a template: a single word that is no number, no binding, no
/// parameter and no colour, in an attribute that does not hold words for the player.
bool MayNameAsset(const TemplateAttribute& attribute);

/// The root element. An element's text becomes its attribute "text". Throws `TemplateError`.
TemplateElement ParseTemplateXml(const std::string& file, std::string_view xml);

/// The parts of a text between any of the separators.
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators = " \t\r\n");

}  // namespace velmora
