#pragma once

#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora {

/// A map that keeps its entries in the order in which they were added. It iterates as (key, value) pairs,
/// whose keys must be left alone. As with a vector, adding or erasing an entry may move the others.
template <class Key, class Value>
class OrderedMap {
 public:
  using value_type = std::pair<Key, Value>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> list) {
    for (const auto& [key, value] : list) (*this)[key] = value;
  }

  iterator begin() { return entries.begin(); }
  iterator end() { return entries.end(); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }
  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  bool contains(const Key& key) const { return PositionOf(key) < size(); }
  void reserve(size_t count) { entries.reserve(count); }

  /// The value under the key, or null.
  const Value* Find(const Key& key) const {
    const size_t position = PositionOf(key);
    return position < size() ? &entries[position].second : nullptr;
  }
  Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

  const Value& at(const Key& key) const {
    if (const Value* value = Find(key)) return *value;
    throw std::out_of_range("The map has no such key");
  }
  Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }

  /// The value under the key; a new key is added at the end with a default value.
  Value& operator[](const Key& key) {
    if (Value* value = Find(key)) return *value;
    entries.emplace_back(key, Value());
    IndexNewEntries();
    return entries.back().second;
  }

  /// Tells whether the key was there. Takes linear time.
  bool erase(const Key& key) {
    const size_t position = PositionOf(key);
    if (position == size()) return false;
    entries.erase(entries.begin() + position);
    positions.clear();
    IndexNewEntries();
    return true;
  }

  void clear() {
    entries.clear();
    positions.clear();
  }

 private:
  /// Up to this size, searching the entries is cheaper than keeping an index.
  static constexpr size_t MAX_UNINDEXED_SIZE = 16;

  size_t PositionOf(const Key& key) const {
    if (!positions.empty()) {
      const auto found = positions.find(key);
      return found == positions.end() ? size() : found->second;
    }
    size_t position = 0;
    while (position < size() && entries[position].first != key) ++position;
    return position;
  }

  void IndexNewEntries() {
    if (size() <= MAX_UNINDEXED_SIZE) return;
    for (size_t i = positions.size(); i < size(); ++i) positions.emplace(entries[i].first, i);
  }

  std::vector<value_type> entries;
  std::unordered_map<Key, size_t> positions;
};

/// Records by their integer ids, in document order.
template <class Value>
using IdMap = OrderedMap<int, Value>;

}  // namespace velmora
