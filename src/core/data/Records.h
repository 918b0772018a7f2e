#pragma once

#include <memory>
#include <vector>

#include "engine/base/OrderedMap.h"

namespace velmora {

struct Sprite;

/// A list of shared records: whoever holds one sees later updates, and keeps it when the list is replaced.
template <class T>
using Records = std::vector<std::shared_ptr<T>>;

/// Shared records by id, in the server's order.
template <class T>
using RecordMap = IdMap<std::shared_ptr<T>>;

/// The first record whose field has this value, or null: `FindBy(gems, &Gem::Type, GemType::Red)`.
template <class T, class Field, class Value>
std::shared_ptr<T> FindBy(const Records<T>& records, Field T::* field, const Value& value) {
  for (const std::shared_ptr<T>& record : records) {
    if ((*record).*field == value) return record;
  }
  return nullptr;
}

/// The same for a list of plain values. The pointer lasts until the list changes.
template <class T, class Field, class Value>
const T* FindBy(const std::vector<T>& values, Field T::* field, const Value& value) {
  for (const T& entry : values) {
    if (entry.*field == value) return &entry;
  }
  return nullptr;
}

/// The first record with this id, or null. An optional id that is absent finds nothing.
template <class T, class Id>
std::shared_ptr<T> FindById(const Records<T>& records, const Id& id) {
  if constexpr (requires { &T::Id; }) {
    return FindBy(records, &T::Id, id);
  } else if constexpr (requires { &T::ID; }) {
    return FindBy(records, &T::ID, id);
  } else {
    return FindBy(records, &T::id, id);
  }
}

template <class T>
std::shared_ptr<T> FindById(const RecordMap<T>& records, int id) {
  const std::shared_ptr<T>* record = records.Find(id);
  return record ? *record : nullptr;
}

/// Turns a value into a shared record.
template <class T>
std::shared_ptr<T> Share(T record) {
  return std::make_shared<T>(std::move(record));
}

}  // namespace velmora
