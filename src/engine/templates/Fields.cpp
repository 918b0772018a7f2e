/*
 * Converts the text of template attributes into typed fields and reports what does not fit, with
 * the place it was written. `Fields` looks up an attribute, notes its name as known and passes it
 * as a `FieldValue` to the `ReadField` overload for the field's type. Once a component or record
 * has described itself, the `RejectUnknown` methods compare the element with the noted names. Most
 * bad values end in a thrown `TemplateError`, but a missing sprite is just logged.
 */
#include "engine/templates/Fields.h"

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/base/Service.h"
#include "engine/draw/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateLibrary.h"

namespace velmora {
namespace {

// Fractions of a rectangle whose y grows upwards: the top is 1 and the bottom 0.
constexpr std::pair<std::string_view, Vec2> NAMED_POINTS[] = {
    {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
    {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}}};

constexpr std::string_view NUMBER_SEPARATORS = ", \t\r\n";

/// Far above any real size, time or count. It keeps a damaged file from overflowing what is reckoned from
/// them.
constexpr float MAX_NUMBER = 100'000;

std::optional<float> Number(std::string_view text) {
  const std::optional<float> number = ParseFloat(text);
  // The comparison is false for NaN as well, so NaN and infinity are refused along with numbers
  // that are too large.
  return number && std::abs(*number) <= MAX_NUMBER ? number : std::nullopt;
}

/// Empty when any part is not a number.
std::vector<float> Numbers(std::string_view text) {
  std::vector<float> numbers;
  for (const std::string_view word : SplitWords(text, NUMBER_SEPARATORS)) {
    const std::optional<float> number = Number(word);
    // One bad part voids the whole list, so callers need to check just the count to catch both
    // wrong text and a wrong number of parts.
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

std::string Listed(std::span<const std::string_view> names) {
  std::string list;
  for (const std::string_view name : names) {
    // Empty names are gaps in an enumeration's table and are left out of the message.
    if (!name.empty()) list.append(list.empty() ? "" : ", ").append(name);
  }
  return list;
}

// Quotes `value.text`, which for a list is the single word at fault, next to the name and origin
// of the whole attribute.
TemplateError ErrorIn(const FieldValue& value, std::string_view problem) {
  return {value.attribute.origin, Format("{0}=\"{1}\": {2}", value.attribute.name, value.text, problem)};
}

}  // namespace

void FieldValue::Fail(std::string_view problem) const { throw ErrorIn(*this, problem); }

void FieldValue::FailForLackOf(const std::type_info& type, const Node& target) const {
  Fail(Format("the node {0} has no {1}", target.name, TypeName(type)));
}

// Each word keeps the attribute, builder and node of the whole, so it can be read and can fail
// like a value of its own.
std::vector<FieldValue> FieldValue::Words() const {
  std::vector<FieldValue> words;
  for (const std::string_view word : SplitWords(text)) words.push_back({word, attribute, builder, node});
  return words;
}

std::vector<Node*> FieldValue::Nodes() const {
  if (!text.starts_with('#')) Fail("a node is written as #Name");
  // Takes off the "#" and resolves the rest as seen from this node; one name may yield several
  // nodes.
  std::vector<Node*> nodes = builder.Resolve(text.substr(1), node, attribute.origin);
  if (nodes.empty()) Fail("there is no such node");
  return nodes;
}

// `Nodes` fails on an empty result, so there is a first node to return here.
Node& FieldValue::OnlyNode() const {
  const std::vector<Node*> nodes = Nodes();
  if (nodes.size() > 1) Fail("several nodes have this name; write #Outer/Inner");
  return *nodes.front();
}

int FieldValue::IndexAmong(std::span<const std::string_view> names) const {
  const auto match = std::ranges::find_if(names, [&](std::string_view name) {
    // The first letter may be lower case where the name has a capital: for "horizontal" and
    // "Horizontal" both differences are 7 and the rest is equal. The tests for emptiness come
    // first because `substr(1)` throws on an empty view.
    return !name.empty() && !text.empty() && name.substr(1) == text.substr(1) &&
           (name[0] == text[0] || name[0] - 'A' == text[0] - 'a');
  });
  if (match == names.end()) Fail("expected one of " + Listed(names));
  // Counts the empty names too, since the index is cast straight to the enumeration.
  return static_cast<int>(match - names.begin());
}

// Takes just these two spellings; "True" or "1" is an error.
void ReadField(const FieldValue& value, bool& field) {
  if (value.text != "true" && value.text != "false") value.Fail("expected true or false");
  field = value.text == "true";
}

void ReadField(const FieldValue& value, int& field) {
  const std::optional<int> number = ParseInt(value.text);
  // `Number` is asked as well for its limit: 100001 is a whole number but is refused.
  if (!number || !Number(value.text)) value.Fail("expected a whole number");
  field = *number;
}

void ReadField(const FieldValue& value, float& field) {
  const std::optional<float> number = Number(value.text);
  if (!number) value.Fail("expected a number");
  field = *number;
}

void ReadField(const FieldValue& value, std::string& field) { field = value.text; }

void ReadField(const FieldValue& value, Vec2& field) {
  for (const auto& [name, point] : NAMED_POINTS) {
    if (value.text != name) continue;
    field = point;
    return;
  }
  const std::vector<float> numbers = Numbers(value.text);
  if (numbers.empty() || numbers.size() > 2)
    value.Fail("expected one or two numbers, or a point such as top-left");
  // With one number, front and back are the same element: "5" gives 5 and 5, "3 4" gives 3 and 4.
  field = {numbers.front(), numbers.back()};
}

void ReadField(const FieldValue& value, Edges& field) {
  const std::vector<float> numbers = Numbers(value.text);
  if (numbers.size() == 4) {
    field = {numbers[0], numbers[1], numbers[2], numbers[3]};
  } else if (numbers.size() == 1 || numbers.size() == 2) {
    // "8 4" gives 8 left and right, 4 top and bottom; a single number goes to all four sides.
    field = {numbers.front(), numbers.back(), numbers.front(), numbers.back()};
  } else {
    value.Fail("expected one, two or four numbers");
  }
}

void ReadField(const FieldValue& value, Color& field) {
  const std::optional<Color> color = Service<TemplateLibrary>().ParseColor(value.text);
  if (!color) value.Fail("expected #RRGGBB, #RRGGBBAA or a colour of the theme");
  field = *color;
}

void ReadField(const FieldValue& value, SpritePtr& field) {
  // Empty text is a valid way to ask for no sprite, so it sets null without a message.
  field = value.text.empty() ? nullptr : value.builder.FindSprite(value);
  // A lost picture is no reason to withhold a whole screen from the player.
  if (!field && !value.text.empty()) Console::Error(ErrorIn(value, "there is no such sprite").what());
}

void ReadField(const FieldValue& value, TemplatePtr& field) {
  TemplateLibrary& library = Service<TemplateLibrary>();
  const TemplateElement* file = library.FindFile(value.text);
  // Unlike a missing sprite, a missing template ends the instantiation.
  if (!file) value.Fail("there is no such template");
  field = library.Compile(*file);
}

Fields::Fields(TemplateBuilder& builder, const TemplateElement& element, Node& node)
    : builder(builder), element(element), node(node) {
  // Room for the usual number of names without growing the vector; more than that still works.
  constexpr std::size_t USUAL_COUNT = 48;
  knownAttributes.reserve(USUAL_COUNT);
}

// Notes the name even when the attribute is absent, so that the error for an unknown one can list
// all that was asked for. The noted views point into the element or at the caller's text, and both
// must outlive this object.
const TemplateAttribute* Fields::Take(const char* name) {
  const TemplateAttribute* found = element.Find(name);
  // One that is there is known by its own text, so that looking for the unknown ones below compares no
  // letters for it.
  knownAttributes.emplace_back(found ? std::string_view(found->name) : std::string_view(name));
  return found;
}

// Used for a `Ref` whose attribute is not written. Null means that nothing was bound, and the
// field stays as it is.
const TemplateAttribute* Fields::BindByName(const char* name) {
  return builder.ImplyBinding(name, node, element.origin);
}

std::vector<const TemplateElement*> Fields::TakeChildren(const char* tag) {
  // Noted even if there is no such child, so the tag counts as allowed in `RejectUnknown`.
  knownChildren.push_back(tag);
  std::vector<const TemplateElement*> taken;
  for (const TemplateElement& child : element.children) {
    if (child.tag == tag) taken.push_back(&child);
  }
  return taken;
}

FieldValue Fields::ValueOf(const TemplateAttribute& attribute) const {
  return {attribute.value, attribute, builder, node};
}

std::string Fields::Where() const {
  // For the root of a reused template this is the place that used it, otherwise the element's own.
  const TemplateOrigin& written = element.usedAt.value_or(element.origin);
  return Format("{0}:{1}", written.file, written.line);
}

void Fields::Fail(std::string_view problem) const {
  throw TemplateError(element.usedAt.value_or(element.origin), Format("<{0}>: {1}", element.tag, problem));
}

void Fields::FailForLackOf(const char* name) const { Fail(Format("\"{0}\" is required", name)); }

// Has to run after everything that reads the element: an attribute not yet asked for would be
// taken for unknown.
void Fields::RejectUnknownAttributes() const {
  for (const TemplateAttribute& attribute : element.attributes) {
    // Compares addresses, not letters: `Take` stored a view of this very name if it found the
    // attribute.
    const auto isItself = [&](std::string_view known) { return known.data() == attribute.name.data(); };
    if (std::ranges::any_of(knownAttributes, isItself)) continue;
    // The slower comparison by letters is reached just for names that the first test did not
    // settle.
    if (std::ranges::count(knownAttributes, attribute.name) > 0) continue;
    throw TemplateError(attribute.origin, Format("<{0}> has no attribute \"{1}\"; it has {2}", element.tag,
                                                 attribute.name, Listed(knownAttributes)));
  }
}

void Fields::RejectUnknown() const {
  RejectUnknownAttributes();
  // Children are checked by tag alone; what stands inside them is checked by the `Fields` that
  // `List` makes for each record.
  for (const TemplateElement& child : element.children) {
    if (std::ranges::count(knownChildren, child.tag) > 0) continue;
    throw TemplateError(child.origin, Format("<{0}> cannot hold <{1}>", element.tag, child.tag));
  }
}

}  // namespace velmora
