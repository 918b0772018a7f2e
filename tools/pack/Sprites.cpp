/*
 * Turns an SVG into one sprite, or a sheet into one for each of its public symbols, and enters
 * each in its package together with a record. Only the measures are read here, and nothing is
 * drawn. The document's text travels on in the sprite, shared by all symbols of a sheet, for the
 * drawing later.
 */
#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "pack/Atlas.h"
#include "pack/Steps.h"

namespace velmora::pack {
namespace {

// Stops at the first thing that is not a number: `0,0 64 32` gives four numbers, `4 4 auto` gives
// two.
std::vector<double> Numbers(std::string text) {
  std::ranges::replace(text, ',', ' ');
  std::istringstream stream(text);
  std::vector<double> numbers;
  for (double number; stream >> number;) numbers.push_back(number);
  return numbers;
}

/// Reads size, density and border from an SVG's root or from one of its symbols.
void ReadMeasures(SpriteSource& sprite, pugi::xml_node element, pugi::xml_node root) {
  const std::vector<double> viewBox = Numbers(element.attribute("viewBox").value());
  if (viewBox.size() == 4) {
    sprite.width = viewBox[2];
    sprite.height = viewBox[3];
  }
  // Width and height win over the viewBox, but only as a pair. A width in percent tells no size,
  // so the viewBox then stays in force.
  const pugi::xml_attribute width = element.attribute("width"), height = element.attribute("height");
  if (width && height && !std::string_view(width.value()).ends_with('%')) {
    sprite.width = width.as_double();
    sprite.height = height.as_double();
  }
  if (sprite.width <= 0 || sprite.height <= 0) {
    throw std::runtime_error(sprite.id + " needs a viewBox, or a width and a height");
  }
  // A symbol's own density comes first, then that of the sheet, then 1.
  sprite.density = element.attribute("data-density").as_double(root.attribute("data-density").as_double(1));
  if (sprite.density <= 0) throw std::runtime_error(sprite.id + " has a bad data-density");
  sprite.border = element.attribute("data-border").value();
  std::ranges::replace(sprite.border, ',', ' ');
  if (!sprite.border.empty() && Numbers(sprite.border).size() != 4) {
    throw std::runtime_error(sprite.id + " needs four numbers in its data-border");
  }
}

// In a folder `gems` the sprite `gem` gets a record without an atlas, while `ruby` gets one with
// the atlas's name.
void Add(Catalog& catalog, const Source& source, const SpriteSource& sprite) {
  if (!catalog.Claim(sprite.id, source.file)) return;
  Package& package = catalog.packages[source.package];
  package.sprites.push_back(sprite);
  // The game finds a built-in atlas by replacing the sprite's name all through its path, which goes astray
  // when a folder's name contains it. Such a sprite is loaded by its own path.
  const bool goesAstray = source.folder.find(sprite.id) != std::string::npos;
  package.records.push_back({sprite.id, JoinPath(source.folder, sprite.id), RecordType::Sprite,
                             goesAstray ? "" : AtlasName(source.package, source.folder)});
}

// The caller owns `document`, since the nodes that it goes on to read point into it.
SpriteSource Open(Catalog& catalog, const Source& source, pugi::xml_document& document) {
  SpriteSource sprite{.id = source.id,
                      .folder = source.folder,
                      .source = source.file,
                      .key = catalog.DeepKey(source.file),
                      .document = std::make_shared<std::string>(ReadFile(source.file))};
  ParseXml(document, *sprite.document);
  return sprite;
}

}  // namespace

void AddSprite(Catalog& catalog, const Source& source) {
  pugi::xml_document document;
  SpriteSource sprite = Open(catalog, source, document);
  ReadMeasures(sprite, document.document_element(), document.document_element());
  Add(catalog, source, sprite);
}

void AddSpriteSheet(Catalog& catalog, const Source& source) {
  pugi::xml_document document;
  const SpriteSource sheet = Open(catalog, source, document);
  for (pugi::xml_node symbol : document.document_element().children("symbol")) {
    SpriteSource sprite = sheet;
    sprite.id = sprite.symbol = symbol.attribute("id").value();
    if (sprite.id.empty()) throw std::runtime_error("a symbol has no id");
    // Such a symbol gets no sprite but stays in the document, where others can refer to it.
    if (sprite.id.starts_with('_')) continue;
    // Without this all symbols of a sheet would share one key, and so one cached drawing.
    sprite.key += "#" + sprite.symbol;
    ReadMeasures(sprite, symbol, document.document_element());
    Add(catalog, source, sprite);
  }
}

}  // namespace velmora::pack
