/*
 * Parses a text into a tree and hands out typed, checked views of its values. Parse visits the
 * root, and the visiting methods lead down from there, giving each reader a link to its parent and
 * its own name. When a value does not fit, Fail follows those links to say where it stands.
 */
#include "engine/json/JsonReader.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <charconv>
#include <cmath>

namespace velmora {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr size_t MAX_DEPTH = 64;

}  // namespace

// The tree lives in memory local to this call, so readers, and texts from AsText, must not be kept
// after the visit returns. Nesting beyond MAX_DEPTH is reported as invalid JSON.
void JsonReader::Parse(std::string_view text, const Visitor& visit) {
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
  boost::json::monotonic_resource memory;
  boost::json::error_code error;
  const boost::json::value root = boost::json::parse(text, error, &memory, {.max_depth = MAX_DEPTH});
  if (error) throw JsonError("invalid JSON: " + error.message());
  visit(JsonReader(root, nullptr, {}));
}

bool JsonReader::IsNull() const { return value.is_null(); }

bool JsonReader::AsBool() const {
  if (!value.is_bool()) Fail("true or false");
  return value.get_bool();
}

int64_t JsonReader::AsInteger(int64_t min, int64_t max) const {
  // 2^63 is checked here because converting it to an integer would be undefined.
  if (value.is_double() && !(std::abs(value.get_double()) < 0x1p63)) Fail("a smaller integer");
  boost::json::error_code error;
  const auto number = value.to_number<int64_t>(error);
  if (error) Fail("an integer");
  if (number < min || number > max) Fail("a smaller integer");
  return number;
}

double JsonReader::AsNumber(double maxMagnitude) const {
  if (!value.is_number()) Fail("a number");
  const auto number = value.to_number<double>();
  // Negated so that a NaN would fail as well. With a float's limit, 1e39 is refused here, before
  // the caller narrows it.
  if (!(std::abs(number) <= maxMagnitude)) Fail("a smaller number");
  return number;
}

std::string_view JsonReader::AsText() const {
  if (!value.is_string()) Fail("a text");
  return value.get_string();
}

DateTime JsonReader::AsDateTime() const {
  const std::optional<DateTime> time = ParseIso8601(AsText());
  if (!time) Fail("an ISO 8601 date-time");
  return *time;
}

std::string JsonReader::Serialized() const { return boost::json::serialize(value); }

void JsonReader::ForEachElement(const Visitor& visit) const {
  if (!value.is_array()) Fail("an array");
  size_t index = 0;
  for (const boost::json::value& element : value.get_array()) {
    visit(JsonReader(element, this, std::to_string(index++)));
  }
}

void JsonReader::ForEachMember(const Visitor& visit) const {
  if (!value.is_object()) Fail("an object");
  for (const auto& member : value.get_object()) visit(JsonReader(member.value(), this, member.key()));
}

size_t JsonReader::MemberCount() const {
  if (!value.is_object()) Fail("an object");
  return value.get_object().size();
}

void JsonReader::VisitMember(std::string_view key, const Visitor& visit) const {
  if (!value.is_object()) Fail("an object");
  // A missing key is no error: the visitor is not called, so a record's field keeps its value.
  if (const boost::json::value* member = value.get_object().if_contains(key)) {
    visit(JsonReader(*member, this, key));
  }
}

int JsonReader::NameAsId() const {
  int id = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data(), end, id);
  // The whole name has to be used up: "12a" stops early and fails, and so does an empty name.
  if (error != std::errc() || stop != end) Fail("an integer as the member's name");
  return id;
}

// Builds the path from the value up to the root, which adds nothing. For the id of the third of
// some items it goes "id: ", "2.id: ", "items.2.id: ".
void JsonReader::Fail(std::string_view expected) const {
  std::string path;
  for (const JsonReader* step = this; step->parent; step = step->parent) {
    path = std::string(step->name) + (step == this ? ": " : ".") + path;
  }
  throw JsonError(path + "expected " + std::string(expected));
}

}  // namespace velmora
