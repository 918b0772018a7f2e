// The steps of StaticData::ParseServerStaticData that have files of their own.
#pragma once

#include <string_view>
#include <unordered_map>

#include "core/data/StaticData.h"
#include "wire/ContentRecords.h"

namespace velmora {

/// The item catalogue, indexed for the steps that look items up.
class ItemIndex {
 public:
  explicit ItemIndex(const Records<ItemStaticData>& items);

  /// The first item with this id, or null.
  std::shared_ptr<ItemStaticData> Find(int id) const;
  /// A copy of that item as a pack or a reward holds it, or null.
  std::shared_ptr<ItemStaticData> Grant(int id, int count) const;

 private:
  std::unordered_map<int, std::shared_ptr<ItemStaticData>> itemsById;
};

void LogMissingContent(std::string_view key);

/// A map that the content must have. When it is missing, that is logged and it counts as empty.
template <class T>
const IdMap<T>& Required(const std::optional<IdMap<T>>& map, std::string_view key) {
  static const IdMap<T> EMPTY;
  if (map) return *map;
  LogMissingContent(key);
  return EMPTY;
}

/// Makes one record of each entry, in map order. `make` takes the wire record, and before it the entry's key
/// if it needs that.
template <class Wire, class Make>
auto Convert(const IdMap<Wire>& map, Make make) {
  const auto convert = [&](const auto& entry) {
    if constexpr (std::is_invocable_v<Make, Wire>) {
      return make(entry.second);
    } else {
      return make(entry.first, entry.second);
    }
  };
  std::vector<decltype(convert(*map.begin()))> records;
  records.reserve(map.size());
  for (const auto& entry : map) records.push_back(convert(entry));
  return records;
}

Records<GirlStaticData> ParseGirls(const IdMap<SRIStaticDataGirl>& girls,
                                   const IdMap<SRIStaticDataFact>& facts,
                                   const IdMap<SRIStaticDataReplica>& replicas, const ItemIndex& items,
                                   int maxEnergy);

/// Quests, shop packs and promotions.
void ParseOffers(StaticData& data, const SRIStaticData& content, const ItemIndex& items);

/// The timed events, the calendar, the gacha and the three special events.
void ParseEvents(StaticData& data, const SRIStaticData& content);

}  // namespace velmora
