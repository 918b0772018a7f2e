#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"

namespace boost::json {
class value;
}

namespace velmora {

/// A text is no JSON, or a value in it has the wrong type. The message names the place, as in
/// "girl.3.name: expected a text".
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One value of a parsed document, together with the way to it. Asking for a type that the value does not
/// have throws a JsonError. A reader is valid only inside the visit that it is handed to.
class JsonReader {
 public:
  using Visitor = std::function<void(const JsonReader&)>;

  /// Parses the text and visits its root value.
  static void Parse(std::string_view text, const Visitor& visit);

  bool IsNull() const;
  bool AsBool() const;
  /// Accepts 12.0 as well as 12.
  int64_t AsInteger(int64_t min, int64_t max) const;
  double AsNumber(double maxMagnitude) const;
  std::string_view AsText() const;
  DateTime AsDateTime() const;
  /// The value, whatever its type, as compact JSON text.
  std::string Serialized() const;

  void ForEachElement(const Visitor& visit) const;
  /// Visits the members in document order.
  void ForEachMember(const Visitor& visit) const;
  size_t MemberCount() const;
  /// Visits the member of that name, if the object has one.
  void VisitMember(std::string_view key, const Visitor& visit) const;

  /// The name under which this value stands in its object.
  std::string_view Name() const { return name; }
  int NameAsId() const;

 private:
  JsonReader(const boost::json::value& value, const JsonReader* parent, std::string_view name)
      : value(value), parent(parent), name(name) {}

  [[noreturn]] void Fail(std::string_view expected) const;

  const boost::json::value& value;
  const JsonReader* parent;
  std::string_view name;
};

}  // namespace velmora
