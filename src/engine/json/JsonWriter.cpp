/*
 * Values, opening brackets and keys pass through Raw, which puts a comma first when needsComma
 * says that a finished value stands before them. Open and Key clear the flag and Close sets it, so
 * {"a":1,"b":2} gets its one comma from Key("b").
 */
#include "engine/json/JsonWriter.h"

#include <boost/json/serialize.hpp>
#include <charconv>
#include <cmath>

namespace velmora {
namespace {

// A float is not widened on the way here, so 0.1f gives 0.1 and not the longer digits of its
// double.
template <class Float>
std::string ShortestText(Float value) {
  if (!std::isfinite(value)) return "null";
  char digits[32];
  return {digits, std::to_chars(digits, std::end(digits), value).ptr};
}

}  // namespace

void JsonWriter::Integer(int64_t value) { Raw(std::to_string(value)); }

void JsonWriter::Number(float value) { Raw(ShortestText(value)); }

void JsonWriter::Number(double value) { Raw(ShortestText(value)); }

void JsonWriter::Text(std::string_view value) {
  Raw(boost::json::serialize(boost::json::string_view(value)));
}

void JsonWriter::Raw(std::string_view json) {
  if (needsComma) text += ',';
  text += json;
  needsComma = true;
}

void JsonWriter::Key(std::string_view name) {
  Text(name);
  text += ':';
  needsComma = false;
}

void JsonWriter::Open(std::string_view bracket) {
  Raw(bracket);
  needsComma = false;
}

void JsonWriter::Close(char bracket) {
  text += bracket;
  needsComma = true;
}

}  // namespace velmora
