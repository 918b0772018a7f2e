#pragma once

#include "engine/resources/Asset.h"
#include "engine/scene/Node.h"

namespace velmora {

struct TemplateElement;

/// A tree of nodes and components written in XML (docs/templates.md), with all that it reuses worked in.
class Template : public Asset {
 public:
  /// A kind of component that a template's root is expected to carry.
  struct Kind {
    const std::type_info& type;
    bool (*matches)(const Component&);

    template <class T>
    static Kind Of() {
      return {typeid(T),
              [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }};
    }
  };

  Template(std::string path, TemplateElement root);
  ~Template() override;

  /// Whether its root has a component that is a T.
  template <class T>
  bool Carries() const {
    return Carries(Kind::Of<T>());
  }
  bool Carries(const Kind& kind) const;

  /// What `Instantiate` does.
  Node* Build(Node& parent, const std::optional<Kind>& expected) const;

  /// Looks up the sprites that it names, as building it would, so that its first instance finds them at
  /// hand. On the game's thread, as building is.
  void FindSprites() const;

  /// What its elements take from the registry and the resources, worked out once (TemplateBuilder.h).
  struct Prepared;
  const Prepared& Ready() const { return *prepared; }

 private:
  std::unique_ptr<const TemplateElement> root;
  std::unique_ptr<Prepared> prepared;
};
using TemplatePtr = std::shared_ptr<const Template>;

/// The template with this path or id. When there is none, or it has a mistake, that is a console error and
/// the result is null.
TemplatePtr LoadTemplate(std::string_view pathOrId);
/// The same for a file that is already at hand.
TemplatePtr LoadTemplate(const TemplateAsset& file);
bool TemplateExists(std::string_view pathOrId);
/// Has the `WorkAhead` read and compile each of these templates, one a piece, so that the first opening of
/// a screen finds its template ready. A template with a mistake is left for its loading to report.
void CompileAhead(std::vector<std::string> paths);

/// Builds the template's tree as the last child of `parent`, binds its fields and then activates it. Gives
/// the root, or the T on it. A mistake is a console error, and the result is empty.
template <class T = Node>
Ref<T> Instantiate(const TemplatePtr& source, Node& parent) {
  if (!source) return {};
  if constexpr (std::is_same_v<T, Node>) {
    return source->Build(parent, std::nullopt);
  } else {
    Node* root = source->Build(parent, Template::Kind::Of<T>());
    return root ? root->Get<T>() : nullptr;
  }
}

template <class T = Node>
Ref<T> Instantiate(std::string_view pathOrId, Node& parent) {
  return Instantiate<T>(LoadTemplate(pathOrId), parent);
}

/// A colour of the theme by name. An unknown name is a console error, and white.
Color ThemeColor(std::string_view name);

}  // namespace velmora
