/*
 * Indexes the item catalogue by id, hands out counted copies of its items and logs missing content
 * sections.
 */
#include "core/parse/ContentSteps.h"

#include "core/log/MainLogger.h"

namespace velmora {

ItemIndex::ItemIndex(const Records<ItemStaticData>& items) {
  for (const auto& item : items) itemsById.emplace(item->Id, item);
}

std::shared_ptr<ItemStaticData> ItemIndex::Find(int id) const {
  const auto found = itemsById.find(id);
  return found == itemsById.end() ? nullptr : found->second;
}

std::shared_ptr<ItemStaticData> ItemIndex::Grant(int id, int count) const {
  const auto item = Find(id);
  if (!item) return nullptr;
  // The copy keeps the count and usage set below out of the shared catalogue item.
  auto copy = Share(*item);
  copy->Count = count;
  copy->PowerUpUsage = PowerUpUsageType::None;
  return copy;
}

void LogMissingContent(std::string_view key) {
  MainLogger::LogFormat(LogErrorType::CriticalError, "Content has no \"{0}\"", key);
}

}  // namespace velmora
