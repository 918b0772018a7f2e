// Makes records readable and writable as JSON. Include this from source files only, and describe each record
// in exactly one of them, inside namespace velmora:
//
//   VELMORA_JSON_RECORD(Reply, (ReplyBase), (id, items));
//
// A record of a nested namespace takes the macro's two halves apart: BOOST_DESCRIBE_STRUCT in its own
// namespace, and `template struct JsonCodec<...>` in velmora. A record that is described in another file and
// used as a field here is announced with `extern template struct JsonCodec<...>`.
//
// A record may have two static members:
//   JsonKey(fieldName)    gives the key of a field, for keys that cannot be C++ names;
//   SKIPS_BAD_MEMBERS     lets a member of the wrong type count as missing instead of failing the document.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>

#include "engine/json/Json.h"

#define VELMORA_JSON_RECORD(Record, bases, fields) \
  BOOST_DESCRIBE_STRUCT(Record, bases, fields)     \
  template struct JsonCodec<Record>

namespace velmora {
namespace json_records {

template <class Record>
using OwnFields = boost::describe::describe_members<Record, boost::describe::mod_public>;
template <class Record>
using Bases = boost::describe::describe_bases<Record, boost::describe::mod_public>;
template <class Record>
using AllFields =
    boost::describe::describe_members<Record, boost::describe::mod_public | boost::describe::mod_inherited>;

template <class>
struct AnyValue {
  template <class T>
  operator T() const;
};

/// A record that takes one more initialiser than it has described bases and fields has an undescribed one.
template <class Record, template <class...> class List, class... Described>
constexpr bool HasUndescribedField(List<Described...>) {
  return requires { Record{AnyValue<Described>()..., AnyValue<void>()}; };
}

template <class Record>
constexpr std::string_view KeyOf(std::string_view field) {
  if constexpr (requires { Record::JsonKey(field); }) return Record::JsonKey(field);
  return field;
}

template <class T>
void ReadField(const JsonReader& object, std::string_view key, T& field, bool skipIfBad) {
  object.VisitMember(key, [&field, skipIfBad](const JsonReader& member) {
    try {
      JsonCodec<T>::Read(member, field);
    } catch (const JsonError&) {
      if (!skipIfBad) throw;
      field = T();
    }
  });
}

template <class T>
void WriteField(JsonWriter& out, std::string_view key, const T& field) {
  out.Key(key);
  JsonCodec<T>::Write(out, field);
}

template <class Record, template <class...> class List, class... Field>
void ReadFields([[maybe_unused]] const JsonReader& in, [[maybe_unused]] Record& record, List<Field...>) {
  [[maybe_unused]] constexpr bool SKIP_IF_BAD = requires { Record::SKIPS_BAD_MEMBERS; };
  (ReadField(in, KeyOf<Record>(Field::name), record.*Field::pointer, SKIP_IF_BAD), ...);
}

template <class Record, template <class...> class List, class... Field>
void WriteFields([[maybe_unused]] JsonWriter& out, [[maybe_unused]] const Record& record, List<Field...>) {
  (WriteField(out, KeyOf<Record>(Field::name), record.*Field::pointer), ...);
}

}  // namespace json_records

template <class T>
void JsonCodec<T>::Read(const JsonReader& in, T& record) {
  using namespace json_records;
  static_assert(!HasUndescribedField<T>(boost::mp11::mp_append<Bases<T>, OwnFields<T>>()),
                "The description leaves out a field of the record");
  if (in.MemberCount() > 0) ReadFields(in, record, AllFields<T>());
}

template <class T>
void JsonCodec<T>::Write(JsonWriter& out, const T& record) {
  out.BeginObject();
  json_records::WriteFields(out, record, json_records::AllFields<T>());
  out.EndObject();
}

}  // namespace velmora
