/*
 * Loads templates, builds instances of them and looks up theme colours for the rest of the engine.
 * Loading goes through `TemplateLibrary`, which finds the element tree and compiles it, while
 * `Build` leaves the making of nodes to a `TemplateBuilder`. Mistakes travel as `TemplateError` up
 * to `Reporting`, which logs them and gives an empty result; `CompileAhead` drops them instead, as
 * its work runs before anyone asks for the template.
 */
#include "engine/templates/Template.h"

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/draw/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/WorkAhead.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateLibrary.h"

namespace velmora {
namespace {

/// The result of `work`, or an empty one after a mistake in a template, which is logged.
template <class Work>
auto Reporting(Work work) -> decltype(work()) {
  try {
    return work();
  } catch (const TemplateError& error) {
    Console::Error(error.what());
    // Empty means false, null or no value, by the type that `work` returns. Exceptions of other
    // types pass through to the caller.
    return {};
  }
}

}  // namespace

// `Prepared` keys its makers and sprites by the addresses of elements and attributes, so the tree
// gets its final place on the heap first. This relies on `root` being declared before `prepared`,
// and on the tree staying unchanged afterwards.
Template::Template(std::string path, TemplateElement root)
    : root(std::make_unique<TemplateElement>(std::move(root))),
      prepared(std::make_unique<Prepared>(*this->root)) {
  name = std::move(path);
}

// Defined here because the header only declares `TemplateElement` and `Prepared`, and deleting
// them needs their full types.
Template::~Template() = default;

bool Template::Carries(const Kind& kind) const {
  return Reporting([&] {
    const ComponentRegistry& registry = Service<ComponentRegistry>();
    std::vector<ComponentRegistry::Maker> makers = registry.ForNode(*root);
    for (const TemplateElement& child : root->children) {
      if (child.IsComponent()) makers.push_back(registry.ForComponent(child));
    }
    // Kinds are told apart by a cast on a live object, so components are made just for the test,
    // without a node, until one matches.
    return std::ranges::any_of(makers, [&](auto make) { return kind.matches(*make()); });
  });
}

Node* Template::Build(Node& parent, const std::optional<Kind>& expected) const {
  Node& node = parent.AddChild(name, false);
  const std::optional<bool> isActive = Reporting([&] {
    const bool wantsActive = TemplateBuilder(this).Build(*root, node);
    const auto isExpected = [&](const auto& component) { return expected->matches(*component); };
    // Checked once the tree is built, so a root of the wrong kind ends like any other mistake:
    // logged, and the tree destroyed.
    if (expected && std::ranges::none_of(node.Components(), isExpected)) {
      throw TemplateError(root->usedAt.value_or(root->origin), "the root has no " + TypeName(expected->type));
    }
    // Wrapped, so that a template that wants to be inactive (an optional holding false) differs
    // from a mistake (an empty optional).
    return std::optional(wantsActive);
  });
  if (!isActive) {
    node.Destroy();
    return nullptr;
  }
  node.SetActive(*isActive);
  return &node;
}

void Template::FindSprites() const {
  const auto visit = [&](const auto& self, const TemplateElement& element) -> void {
    for (const TemplateAttribute& attribute : element.attributes) {
      if (!MayNameAsset(attribute)) continue;
      // A name that finds nothing is passed over. What is found is held weakly, so it lasts until
      // the first instance only if someone else holds it, as a lead of `ScreensAhead` does.
      if (const SpritePtr sprite = Resources::Find<Sprite>(attribute.value))
        prepared->KeepSprite(attribute, sprite);
    }
    for (const TemplateElement& child : element.children) self(self, child);
  };
  visit(visit, *root);
}

TemplatePtr LoadTemplate(std::string_view pathOrId) {
  // The return type is written out because the branches return a `TemplatePtr` and a `nullptr`,
  // from which none can be deduced.
  return Reporting([&]() -> TemplatePtr {
    TemplateLibrary& library = Service<TemplateLibrary>();
    if (const TemplateElement* file = library.FindFile(pathOrId)) return library.Compile(*file);
    Console::Error(Format("There is no template \"{0}\"", pathOrId));
    return nullptr;
  });
}

TemplatePtr LoadTemplate(const TemplateAsset& file) {
  TemplateLibrary& library = Service<TemplateLibrary>();
  return Reporting([&] { return library.Compile(library.Read(file)); });
}

bool TemplateExists(std::string_view pathOrId) {
  // A mistake met while finding the file is logged and counts as no template.
  return Reporting([&] { return Service<TemplateLibrary>().FindFile(pathOrId) != nullptr; });
}

void CompileAhead(std::vector<std::string> paths) {
  WorkAhead& ahead = Service<WorkAhead>();
  for (std::string& path : paths) {
    ahead.Add(Callback<>::Unowned([path = std::move(path)] {
      TemplateLibrary& library = Service<TemplateLibrary>();
      try {
        if (const TemplateElement* file = library.FindFile(path)) library.Compile(*file);
      } catch (const std::exception&) {
        // Loading it tells the mistake where it matters.
      }
    }));
  }
}

Color ThemeColor(std::string_view name) {
  const std::optional<Color> color = Reporting([&] { return Service<TemplateLibrary>().ParseColor(name); });
  if (!color) Console::Error(Format("The theme has no colour \"{0}\"", name));
  return color.value_or(Color::White());
}

}  // namespace velmora
