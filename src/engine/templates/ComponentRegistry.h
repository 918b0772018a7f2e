#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Service.h"
#include "engine/scene/Component.h"

namespace velmora {

struct TemplateElement;

/// What the tags of templates stand for: `Service<ComponentRegistry>()`. It starts with the engine's own.
class ComponentRegistry {
 public:
  using Maker = std::unique_ptr<Component> (*)();

  ComponentRegistry();

  /// Lets templates add these components by their class names.
  template <class... Ts>
  void Add() {
    (AddComponent(typeid(Ts), &Make<Ts>), ...);
  }

  /// A lower-case tag that makes a node with these components, which read their fields from its attributes.
  template <class... Ts>
  void AddTag(const std::string& tag) {
    tags[tag].always = {&Make<Ts>...};
    ++revision;
  }

  /// Gives a node with this tag a T too when it has this attribute. The T reads its fields from the node's
  /// attributes, this one among them.
  template <class T>
  void AddAttribute(const std::string& tag, std::string attribute) {
    tags[tag].byAttribute.emplace_back(std::move(attribute), &Make<T>);
    ++revision;
  }

  /// The components that a node's tag and attributes give it.
  std::vector<Maker> ForNode(const TemplateElement& element) const;
  Maker ForComponent(const TemplateElement& element) const;

  /// Changes with every addition, so that what was looked up before can tell whether it still holds.
  unsigned Revision() const { return revision; }

 private:
  struct Tag {
    std::vector<Maker> always;
    std::vector<std::pair<std::string, Maker>> byAttribute;
  };

  template <class T>
  static std::unique_ptr<Component> Make() {
    return std::unique_ptr<Component>(new T());
  }
  void AddComponent(const std::type_info& type, Maker make);

  std::map<std::string, Maker> components;
  std::map<std::string, Tag> tags;
  unsigned revision = 0;
};

}  // namespace velmora
