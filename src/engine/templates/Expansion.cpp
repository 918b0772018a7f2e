/*
 * Turns the tree of one template file into a plain tree by filling in parameters, applying styles
 * and pulling in reused templates. `ExpandTemplate` makes an instance of the file, has `Expander`
 * walk it from the root down, and last adds the implied placement. Where an element reuses a
 * template, `Reuse` instantiates that file, lays the user's attributes over its root, expands the
 * result and then merges in the user's children. A nesting count passed along these mutually
 * recursive calls stops circular reuse.
 */
#include "engine/templates/Expansion.h"

#include "engine/base/Format.h"
#include "engine/templates/TemplateLibrary.h"

namespace velmora {
namespace {

/// Reuse that nests deeper than this goes round in a circle.
constexpr int MAX_NESTING = 24;

/// A parameter without a value takes the attributes that mention it away.
using Parameters = std::map<std::string, std::optional<std::string>, std::less<>>;

// Replaces each `{name}` that is a known parameter. Gives nothing as soon as one of them has no
// value, which makes the caller drop the attribute.
std::optional<std::string> Substituted(std::string text, const Parameters& parameters) {
  for (std::size_t open = text.find('{'); open != text.npos;) {
    const std::size_t close = text.find('}', open);
    if (close == text.npos) break;
    const auto parameter = parameters.find(std::string_view(text).substr(open + 1, close - open - 1));
    if (parameter == parameters.end()) {
      // Unknown braces stay as text, and the search goes on just inside them: with a = 1, "{x{a}}"
      // first tries "x{a", then finds "{a}" and ends as "{x1}".
      open = text.find('{', open + 1);
      continue;
    }
    if (!parameter->second) return std::nullopt;
    text.replace(open, close - open + 1, *parameter->second);
    // Goes on behind the inserted value, so braces within a value are not substituted again and
    // the loop cannot feed itself.
    open = text.find('{', open + parameter->second->size());
  }
  return text;
}

// Fills in the parameters throughout the subtree and stamps its elements and attributes with the
// depth of reuse they were written at.
void Specialise(TemplateElement& element, const Parameters& parameters, int depth) {
  element.origin.depth = depth;
  // The list is emptied and refilled, so that attributes which lost their value fall out while the
  // rest keep their order.
  for (TemplateAttribute& attribute : std::exchange(element.attributes, {})) {
    std::optional<std::string> value = Substituted(std::move(attribute.value), parameters);
    if (!value) continue;
    attribute.value = std::move(*value);
    attribute.origin.depth = depth;
    element.attributes.push_back(std::move(attribute));
  }
  for (TemplateElement& child : element.children) Specialise(child, parameters, depth);
}

/// A copy of the file with its parameters filled in. Their values are taken out of `user`'s attributes.
TemplateElement Instance(TemplateElement file, TemplateElement& user, int depth) {
  Parameters parameters;
  for (const TemplateElement& child : file.children) {
    if (child.tag != "param") continue;
    // `Has` counts as 0 or 1 here: one attribute is right without a default, two with one, and
    // anything further is an error.
    if (!child.Has("name") || std::ssize(child.attributes) != 1 + child.Has("default")) {
      throw TemplateError(child.origin, "a <param> takes a name, and perhaps a default");
    }
    const std::string name(child.Value("name"));
    const TemplateAttribute* given = user.Has(name) ? user.Find(name) : child.Find("default");
    // Copies the value before the next statement removes the attribute that `given` may point at.
    parameters[name] = given ? std::optional(given->value) : std::nullopt;
    // What went into a parameter must not also be laid over the root of the instance later.
    user.Remove(name);
  }
  std::erase_if(file.children, [](const TemplateElement& child) { return child.tag == "param"; });
  Specialise(file, parameters, depth);
  return file;
}

/// Lays `source`'s attributes over the target's. A new way of sizing the node replaces the old one.
void MergeAttributes(TemplateElement& target, const TemplateElement& source) {
  // For each way of sizing, the attributes that it makes void: a source with `fillX` removes the
  // target's `width`, but leaves its `height`.
  static const std::map<std::string_view, std::vector<std::string_view>> DISPLACED = {
      {"fill", {"fillX", "fillY", "size", "width", "height", "anchor", "at"}},
      {"size", {"fill", "fillX", "fillY", "width", "height"}},
      {"width", {"fillX"}},
      {"height", {"fillY"}},
      {"fillX", {"width"}},
      {"fillY", {"height"}}};
  // All removals come before the first `Set`, so the source's own attributes cannot displace each
  // other, whatever their order. Component targets are exempt, since an attribute called `size` is
  // there a field of the component.
  for (const TemplateAttribute& attribute : source.attributes) {
    const auto displaced = DISPLACED.find(attribute.name);
    if (target.IsComponent() || displaced == DISPLACED.end()) continue;
    for (const std::string_view name : displaced->second) target.Remove(name);
  }
  for (const TemplateAttribute& attribute : source.attributes) target.Set(attribute);
}

/// The nearest node of that name below `root`.
TemplateElement* FindNode(TemplateElement& root, std::string_view name) {
  // Searches breadth first, which makes the nearest match win. The loop goes by index because the
  // queue grows, and may move, while it is read.
  std::vector<TemplateElement*> queue{&root};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (TemplateElement& child : queue[next]->children) {
      if (child.IsComponent()) continue;
      if (child.Value("name") == name) return &child;
      queue.push_back(&child);
    }
  }
  return nullptr;
}

// Follows a path step by step: "#Panel/Title" finds the nearest Panel below the root, then the
// nearest Title below that Panel.
TemplateElement& NodeNamedBy(const TemplateAttribute& path, TemplateElement& root) {
  TemplateElement* node = &root;
  for (const std::string_view name : SplitWords(path.value, "#/")) {
    node = FindNode(*node, name);
    if (!node)
      throw TemplateError(path.origin, Format("the reused template has no node \"{0}\"", path.value));
  }
  return *node;
}

class Expander {
 public:
  explicit Expander(TemplateLibrary& library) : library(library) {}

  // Styles come first, so that what they bring counts as the element's own and can fill the
  // parameters of a template it reuses.
  TemplateElement Expand(TemplateElement element, int nesting) {
    ApplyStyles(element, 0);
    if (element.tag == "use" || element.Has("extends")) return Reuse(std::move(element), nesting);
    for (TemplateElement& child : element.children) child = Expand(std::move(child), nesting);
    return element;
  }

 private:
  void ApplyStyles(TemplateElement& element, int nesting) {
    if (!element.Has("style")) return;
    // A copy, because the attribute is removed below while its names and origin are still needed.
    const TemplateAttribute names = *element.Find("style");
    if (nesting > MAX_NESTING) throw TemplateError(names.origin, "this style includes itself");
    element.Remove("style");

    // Collects the styles in the order they are named, later over earlier, and carries the
    // element's tag so that `MergeAttributes` treats it as the same kind. With `width` from the
    // first style and `fillX` from the second, just `fillX` is left.
    TemplateElement styled{.tag = element.tag};
    for (const std::string_view name : SplitWords(names.value)) {
      const TemplateElement* entry = library.FindInTheme("style", name);
      if (!entry) throw TemplateError(names.origin, Format("the theme has no style \"{0}\"", name));
      TemplateElement style = *entry;
      // The name identifies the entry in the theme; left in, it would become the name of the
      // styled element.
      style.Remove("name");
      ApplyStyles(style, nesting + 1);
      MergeAttributes(styled, style);
    }
    // A style that does not suit the element is the mistake of whoever chose it.
    for (TemplateAttribute& attribute : styled.attributes) attribute.origin = names.origin;
    // The element's own attributes go on top, so they win over its styles.
    MergeAttributes(styled, element);
    element.attributes = std::move(styled.attributes);
  }

  // The result takes its tag from the reused file; the user contributes attributes and children.
  TemplateElement Reuse(TemplateElement user, int nesting) {
    const bool isUse = user.tag == "use";
    const char* const key = isUse ? "template" : "extends";
    if (!user.Has(key)) throw TemplateError(user.origin, "<use> needs a template");
    if (nesting > MAX_NESTING) throw TemplateError(user.origin, "this template includes itself");
    const TemplateElement* file = library.FindFile(user.Value(key));
    if (!file) throw TemplateError(user.origin, Format("there is no template \"{0}\"", user.Value(key)));
    // Left in place, `extends` would be merged into the base and make it reuse the same template
    // again.
    user.Remove(key);

    // A `<use>` counts as one level deeper than its user, while `extends` stays at the user's
    // depth.
    TemplateElement base = Instance(*file, user, user.origin.depth + isUse);
    ApplyStyles(base, 0);
    // Before the base is expanded, so that the attributes also reach the parameters of what it extends.
    MergeAttributes(base, user);
    base = Expand(std::move(base), nesting + 1);
    // Set after the expansion, because a base that reuses another template gets a `usedAt` from
    // there; the outermost user has the last word.
    base.usedAt = user.origin;
    // Comes after the expansion too, so that `into` and `<override>` can reach nodes that the base
    // itself got from other templates.
    MergeChildren(base, std::move(user.children), nesting);
    return base;
  }

  // Works through the children in order, so a later one can go into a node that an earlier one
  // added.
  void MergeChildren(TemplateElement& target, std::vector<TemplateElement> children, int nesting) {
    for (TemplateElement& child : children) {
      if (child.tag == "override") {
        Override(target, std::move(child), nesting);
        continue;
      }
      TemplateElement& parent = child.Has("into") ? NodeNamedBy(*child.Find("into"), target) : target;
      child.Remove("into");
      AddChild(parent, Expand(std::move(child), nesting));
    }
  }

  void Override(TemplateElement& root, TemplateElement change, int nesting) {
    if (!change.Has("name")) throw TemplateError(change.origin, "<override> needs the name of a node");
    TemplateElement& target = NodeNamedBy(*change.Find("name"), root);
    // This may be a path such as "#Panel/Title", and merging it would rename the node.
    change.Remove("name");
    ApplyStyles(change, 0);
    MergeAttributes(target, change);
    // Nested overrides and `into` paths are looked up below the overridden node, no longer from
    // the root.
    MergeChildren(target, std::move(change.children), nesting);
  }

  static void AddChild(TemplateElement& parent, TemplateElement child) {
    const auto same = std::ranges::find(parent.children, child.tag, &TemplateElement::tag);
    // Nodes are added, and so is a component whose tag the parent does not hold yet. A component
    // that is already there is merged with instead, so a user can change a template's component
    // without getting a second one.
    if (!child.IsComponent() || same == parent.children.end()) {
      // What a template keeps on top, as a frame's ribbon, stays after what its users put in beside it.
      const auto onTop = child.Has("onTop")
                             ? parent.children.end()
                             : std::ranges::find_if(parent.children, [](const TemplateElement& sibling) {
                                 return !sibling.IsComponent() && sibling.Has("onTop");
                               });
      parent.children.insert(onTop, std::move(child));
      return;
    }
    MergeAttributes(*same, child);
    // Records are replaced as a whole, not joined; a child without any leaves the existing ones.
    if (!child.children.empty()) same->children = std::move(child.children);
  }

  TemplateLibrary& library;
};

// Tells whether one axis is already settled, by its own two attributes or by one that covers both
// axes.
bool IsSized(const TemplateElement& node, const char* length, const char* fill) {
  return node.Has("size") || node.Has("fill") || node.Has(length) || node.Has(fill);
}

/// The placing that goes without saying: of a wrapped text, and of a scroll view's content.
void AddImpliedPlacement(TemplateElement& node) {
  if (node.tag == "text" && node.Value("wrap") == "true" && !IsSized(node, "width", "fillX")) {
    node.SetDefault("fillX", "0");
  }
  bool isContent = node.tag == "scroll";
  for (TemplateElement& child : node.children) {
    if (child.IsComponent()) continue;
    // The flag drops at the first child that is a node, so just that one is treated as the
    // content. Without a direction it is placed as for vertical scrolling.
    if (std::exchange(isContent, false)) {
      const std::string_view direction = node.Value("direction");
      if (direction == "horizontal" || direction == "Horizontal") {
        child.SetDefault("anchor", "left");
        if (!IsSized(child, "height", "fillY")) child.SetDefault("fillY", "0");
      } else {
        child.SetDefault("anchor", "top");
        if (!IsSized(child, "width", "fillX")) child.SetDefault("fillX", "0");
      }
    }
    AddImpliedPlacement(child);
  }
}

}  // namespace

TemplateElement ExpandTemplate(const TemplateElement& file, TemplateLibrary& library) {
  TemplateElement noUser;
  // Nobody passes parameters to the outermost file, so each takes its default or has no value.
  TemplateElement root = Instance(file, noUser, 0);
  // "ui/Shop" gives "Shop". Set before the expansion, so that a file that extends another keeps
  // its own name over that of its base.
  root.SetDefault("name", file.origin.file.substr(file.origin.file.rfind('/') + 1));
  root = Expander(library).Expand(std::move(root), 0);
  // Must come last, when sizes and wrapping from styles, bases and overrides are all in place.
  AddImpliedPlacement(root);
  return root;
}

}  // namespace velmora
