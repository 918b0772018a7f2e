#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/base/OrderedMap.h"

namespace velmora::localserver {

/// The rules do not allow what was asked. Nothing of the request is saved, and the client is told why.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline void Require(bool condition, const char* otherwise) {
  if (!condition) throw Refusal(otherwise);
}

/// The record with an id that the client has named.
template <class Record>
const Record& Known(const IdMap<Record>& records, int id, const char* otherwise) {
  const Record* record = records.Find(id);
  Require(record != nullptr, otherwise);
  return *record;
}

}  // namespace velmora::localserver
