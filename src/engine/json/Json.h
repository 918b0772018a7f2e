// JSON to and from plain records, by field name.
//
// A field may be a bool, an integer, a float or double, an enumeration (as its number, named or not), a text,
// a DateTime, a RawJson, another record, or an optional, a vector or an OrderedMap of those. Unknown keys are
// ignored, and a missing key leaves its field at the default. Null empties an optional, a text, a list or a
// map, and is an error elsewhere; so a field for which absent and empty differ is an optional.
//
// Each record lists its fields once, in a source file: see engine/json/DescribeRecord.h.
#pragma once

#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/json/RawJson.h"

namespace velmora {

/// Reads and writes one type. This general form serves the records and is compiled only where each is
/// described; a linker error that names it means that the record has no description.
template <class T>
struct JsonCodec {
  static void Read(const JsonReader& in, T& record);
  static void Write(JsonWriter& out, const T& record);
};

/// Throws a JsonError when the text does not hold a T. Ask for an optional T where it may be "null".
template <class T>
T FromJson(std::string_view text) {
  T value{};
  JsonReader::Parse(text, [&](const JsonReader& root) { JsonCodec<T>::Read(root, value); });
  return value;
}

/// Compact text with the fields in declared order and absent values as null.
template <class T>
std::string ToJson(const T& value) {
  JsonWriter out;
  JsonCodec<T>::Write(out, value);
  return out.TakeText();
}

template <>
struct JsonCodec<bool> {
  static void Read(const JsonReader& in, bool& value) { value = in.AsBool(); }
  static void Write(JsonWriter& out, bool value) { out.Bool(value); }
};

template <std::signed_integral T>
struct JsonCodec<T> {
  static void Read(const JsonReader& in, T& value) {
    value = static_cast<T>(in.AsInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
  static void Write(JsonWriter& out, T value) { out.Integer(value); }
};

template <std::floating_point T>
struct JsonCodec<T> {
  static void Read(const JsonReader& in, T& value) {
    value = static_cast<T>(in.AsNumber(std::numeric_limits<T>::max()));
  }
  static void Write(JsonWriter& out, T value) { out.Number(value); }
};

template <class T>
  requires std::is_enum_v<T>
struct JsonCodec<T> {
  static void Read(const JsonReader& in, T& value) {
    using Limits = std::numeric_limits<std::underlying_type_t<T>>;
    value = static_cast<T>(in.AsInteger(Limits::min(), Limits::max()));
  }
  static void Write(JsonWriter& out, T value) { out.Integer(static_cast<int64_t>(value)); }
};

template <>
struct JsonCodec<std::string> {
  static void Read(const JsonReader& in, std::string& text) {
    text = in.IsNull() ? std::string_view() : in.AsText();
  }
  static void Write(JsonWriter& out, const std::string& text) { out.Text(text); }
};

template <>
struct JsonCodec<DateTime> {
  static void Read(const JsonReader& in, DateTime& time) { time = in.AsDateTime(); }
  static void Write(JsonWriter& out, DateTime time) { out.Text(ToIso8601(time)); }
};

template <>
struct JsonCodec<RawJson> {
  static void Read(const JsonReader& in, RawJson& json) { json.Text = in.Serialized(); }
  static void Write(JsonWriter& out, const RawJson& json) { out.Raw(json.Text); }
};

template <class T>
struct JsonCodec<std::optional<T>> {
  static void Read(const JsonReader& in, std::optional<T>& value) {
    value.reset();
    if (!in.IsNull()) JsonCodec<T>::Read(in, value.emplace());
  }
  static void Write(JsonWriter& out, const std::optional<T>& value) {
    if (value) {
      JsonCodec<T>::Write(out, *value);
    } else {
      out.Null();
    }
  }
};

template <class T>
struct JsonCodec<std::vector<T>> {
  static void Read(const JsonReader& in, std::vector<T>& list) {
    list.clear();
    if (in.IsNull()) return;
    in.ForEachElement([&](const JsonReader& element) { JsonCodec<T>::Read(element, list.emplace_back()); });
  }
  static void Write(JsonWriter& out, const std::vector<T>& list) {
    out.BeginArray();
    for (const T& element : list) JsonCodec<T>::Write(out, element);
    out.EndArray();
  }
};

/// The keys are texts, or ids that are written in decimal.
template <class Key, class T>
struct JsonCodec<OrderedMap<Key, T>> {
  static constexpr bool HAS_TEXT_KEYS = std::is_same_v<Key, std::string>;

  static void Read(const JsonReader& in, OrderedMap<Key, T>& map) {
    map.clear();
    if (in.IsNull()) return;
    map.reserve(in.MemberCount());
    in.ForEachMember([&](const JsonReader& member) {
      if constexpr (HAS_TEXT_KEYS) {
        JsonCodec<T>::Read(member, map[Key(member.Name())]);
      } else {
        JsonCodec<T>::Read(member, map[Key(member.NameAsId())]);
      }
    });
  }
  static void Write(JsonWriter& out, const OrderedMap<Key, T>& map) {
    out.BeginObject();
    for (const auto& [key, value] : map) {
      if constexpr (HAS_TEXT_KEYS) {
        out.Key(key);
      } else {
        out.Key(std::to_string(static_cast<int>(key)));
      }
      JsonCodec<T>::Write(out, value);
    }
    out.EndObject();
  }
};

}  // namespace velmora
