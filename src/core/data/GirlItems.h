#pragma once

#include "core/data/ItemRecords.h"
#include "engine/base/Format.h"

namespace velmora {

/// The item that stands for a girl among prizes, or null. Only its icon ties it to her.
inline std::shared_ptr<ItemStaticData> FindGirlItem(const Records<ItemStaticData>& catalogue, int girlId) {
  const std::string icon = Format("girl_{0}_icon", girlId);
  for (const auto& item : catalogue) {
    if (item->Type == ItemType::Girl && item->IconResourceId == icon) return item;
  }
  return nullptr;
}

}  // namespace velmora
