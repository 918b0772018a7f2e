/*
 * Turns template XML into a tree of elements that know their file and line, and holds the helpers
 * that work on them. pugixml parses the text, then a reader walks the result depth first and
 * copies it, so the tree outlives the pugixml document. Parse failures, repeated attributes and a
 * second root are thrown as errors naming the place.
 */
#include "engine/templates/TemplateElement.h"

#include <cctype>

#include <pugixml.hpp>

#include "engine/base/Format.h"

namespace velmora {
namespace {

class XmlReader {
 public:
  XmlReader(const std::string& file, std::string_view xml) : file(file), xml(xml) {}

  /// Offsets have to be asked for in rising order.
  TemplateOrigin OriginAt(std::ptrdiff_t offset) {
    for (; counted < std::min(offset, std::ssize(xml)); ++counted) line += xml[counted] == '\n';
    return {file, line};
  }

  TemplateElement Read(const pugi::xml_node& source) {
    TemplateElement element{.tag = source.name(), .origin = OriginAt(source.offset_debug())};
    for (const pugi::xml_attribute& attribute : source.attributes()) {
      // Names are parsed in place, so they lie as far apart as they do in the file.
      const TemplateOrigin origin = OriginAt(source.offset_debug() + (attribute.name() - source.name()));
      if (element.Has(attribute.name()))
        throw TemplateError(origin, Format("\"{0}\" is given twice", attribute.name()));
      element.attributes.push_back({attribute.name(), attribute.value(), origin});
    }
    for (const pugi::xml_node& child : source.children()) {
      if (child.type() == pugi::node_element) {
        element.children.push_back(Read(child));
      } else {
        // Each run of text replaces the one before it and a written "text" attribute, so text on
        // both sides of a child keeps only the later part.
        element.Set({"text", child.value(), element.origin});
      }
    }
    return element;
  }

 private:
  const std::string& file;
  std::string_view xml;
  std::ptrdiff_t counted = 0;
  int line = 1;
};

}  // namespace

const TemplateAttribute* TemplateElement::Find(std::string_view name) const {
  for (const TemplateAttribute& attribute : attributes) {
    if (attribute.name == name) return &attribute;
  }
  return nullptr;
}

std::string_view TemplateElement::Value(std::string_view name) const {
  const TemplateAttribute* attribute = Find(name);
  return attribute ? std::string_view(attribute->value) : std::string_view();
}

void TemplateElement::Set(TemplateAttribute attribute) {
  Remove(attribute.name);
  attributes.push_back(std::move(attribute));
}

void TemplateElement::SetDefault(std::string name, std::string value) {
  if (!Has(name)) attributes.push_back({std::move(name), std::move(value), origin});
}

// The name must not view into this element's own attributes, since erasing moves them while names
// are still being compared.
void TemplateElement::Remove(std::string_view name) {
  std::erase_if(attributes, [&](const TemplateAttribute& attribute) { return attribute.name == name; });
}

TemplateError::TemplateError(const TemplateOrigin& origin, std::string_view problem)
    : std::runtime_error(Format("{0}.xml:{1}: {2}", origin.file, origin.line, problem)) {}

TemplateElement ParseTemplateXml(const std::string& file, std::string_view xml) {
  XmlReader reader(file, xml);
  pugi::xml_document document;
  // pugixml parses its own copy, so `xml` stays whole for counting lines, and the fixed encoding
  // keeps offsets equal to its bytes.
  const pugi::xml_parse_result result = document.load_buffer(
      xml.data(), xml.size(), pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
  if (!result) throw TemplateError(reader.OriginAt(result.offset), result.description());
  TemplateElement root = reader.Read(document.document_element());
  // pugixml itself accepts several top-level elements. This one lies beyond all that `Read`
  // counted, so its line can still be asked for.
  if (const pugi::xml_node second = document.document_element().next_sibling()) {
    throw TemplateError(reader.OriginAt(second.offset_debug()), "there can be only one root");
  }
  return root;
}

bool MayNameAsset(const TemplateAttribute& attribute) {
  const std::string_view name = attribute.name;
  const std::string_view value = attribute.value;
  if (name == "name" || name == "text" || name == "style" || name == "key" || name.ends_with("Key"))
    return false;
  if (value.empty() || value.find_first_of(" \t\n#{") != value.npos) return false;
  return !(std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-' || value[0] == '.');
}

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  for (std::size_t start = text.find_first_not_of(separators); start != text.npos;) {
    const std::size_t end = text.find_first_of(separators, start);
    // For the last word `end` is npos: `substr` cuts the length to what is left, and the next
    // search finds nothing and ends the loop. "a, b" split at ", " gives "a" and "b".
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return words;
}

}  // namespace velmora
