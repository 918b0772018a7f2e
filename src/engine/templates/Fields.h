#pragma once

#include <span>

#include "engine/base/EnumName.h"
#include "engine/scene/Node.h"

namespace velmora {

class Template;
class TemplateBuilder;
struct Edges;
struct Sprite;
struct TemplateAttribute;
struct TemplateElement;

/// The text of one attribute on its way into a field. A type of one's own becomes readable through an
/// overload of `ReadField`.
struct FieldValue {
  std::string_view text;
  const TemplateAttribute& attribute;
  const TemplateBuilder& builder;
  Node& node;

  /// Ends the instantiation with an error that names the file, the line and the attribute.
  [[noreturn]] void Fail(std::string_view problem) const;
  /// The parts between blanks.
  std::vector<FieldValue> Words() const;
  /// The nodes that "#Name" stands for, at least one.
  std::vector<Node*> Nodes() const;
  Node& OnlyNode() const;
  /// The index of the text among the names of an enumeration.
  int IndexAmong(std::span<const std::string_view> names) const;

  template <class T>
  Ref<T> On(Node& target) const {
    if constexpr (std::is_same_v<T, Node>) {
      return target;
    } else {
      T* component = target.Get<T>();
      if (!component) FailForLackOf(typeid(T), target);
      return component;
    }
  }
  [[noreturn]] void FailForLackOf(const std::type_info& type, const Node& target) const;
};

void ReadField(const FieldValue& value, bool& field);
void ReadField(const FieldValue& value, int& field);
void ReadField(const FieldValue& value, float& field);
void ReadField(const FieldValue& value, std::string& field);
/// "x y", one number for both, or the name of a point of a rectangle such as "top-left", as fractions of it.
void ReadField(const FieldValue& value, Vec2& field);
/// "#RRGGBB", "#RRGGBBAA" or a name from the theme; an opacity may follow, as in "ink 0.5".
void ReadField(const FieldValue& value, Color& field);
/// "left top right bottom", "horizontal vertical" or one number for all.
void ReadField(const FieldValue& value, Edges& field);
void ReadField(const FieldValue& value, std::shared_ptr<const Sprite>& field);
void ReadField(const FieldValue& value, std::shared_ptr<const Template>& field);

template <class Enum>
  requires std::is_enum_v<Enum>
void ReadField(const FieldValue& value, Enum& field) {
  field = static_cast<Enum>(value.IndexAmong(enum_names::TABLE<Enum>));
}

template <class T>
void ReadField(const FieldValue& value, Ref<T>& field) {
  field = value.On<T>(value.OnlyNode());
}

template <class T>
void ReadField(const FieldValue& value, std::optional<T>& field) {
  ReadField(value, field.emplace());
}

/// Blanks part the items, so an item of several numbers has commas: "0,0 10,20".
template <class T>
void ReadField(const FieldValue& value, std::vector<T>& field) {
  field.clear();
  for (const FieldValue& word : value.Words()) {
    T item{};
    ReadField(word, item);
    field.push_back(std::move(item));
  }
}

/// A name that several nodes share stands for all of them.
template <class T>
void ReadField(const FieldValue& value, std::vector<Ref<T>>& field) {
  field.clear();
  for (const FieldValue& word : value.Words()) {
    for (Node* node : word.Nodes()) field.push_back(word.On<T>(*node));
  }
}

/// Fills a component's fields from its element of a template; see `Component::Describe`. By then the whole
/// tree stands, still inactive. A `Ref` without an attribute is bound to the node below that has the field's
/// name with a capital: `title` to "Title".
class Fields {
 public:
  Fields(TemplateBuilder& builder, const TemplateElement& element, Node& node);

  template <class T>
  void Required(const char* name, T& field) {
    if (!Optional(name, field)) FailForLackOf(name);
  }

  /// Leaves the field as it is, and returns false, when the template does not give it.
  template <class T>
  bool Optional(const char* name, T& field) {
    const TemplateAttribute* attribute = Take(name);
    if (!attribute && IS_REF<T>) attribute = BindByName(name);
    if (attribute) ReadField(ValueOf(*attribute), field);
    return attribute != nullptr;
  }

  /// One record for each child element with this tag. A record has a `Describe(Fields&)` of its own.
  template <class Record>
  void List(const char* tag, std::vector<Record>& records) {
    for (const TemplateElement* child : TakeChildren(tag)) {
      Fields fields(builder, *child, node);
      records.emplace_back().Describe(fields);
      fields.RejectUnknown();
    }
  }

  /// The file and the line that wrote the element, or that asked for the template whose root it is.
  std::string Where() const;

  /// Ends the instantiation with an error that names the file and the line.
  [[noreturn]] void Fail(std::string_view problem) const;
  /// Fails when the element has something that nobody asked for.
  void RejectUnknown() const;
  void RejectUnknownAttributes() const;

 private:
  template <class T>
  static constexpr bool IS_REF = false;
  template <class T>
  static constexpr bool IS_REF<Ref<T>> = true;

  const TemplateAttribute* Take(const char* name);
  const TemplateAttribute* BindByName(const char* name);
  std::vector<const TemplateElement*> TakeChildren(const char* tag);
  FieldValue ValueOf(const TemplateAttribute& attribute) const;
  [[noreturn]] void FailForLackOf(const char* name) const;

  TemplateBuilder& builder;
  const TemplateElement& element;
  Node& node;
  std::vector<std::string_view> knownAttributes;
  std::vector<std::string_view> knownChildren;
};

}  // namespace velmora
