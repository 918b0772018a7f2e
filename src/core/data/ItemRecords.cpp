/*
 * Copies a message with its arrival state reset, leaving the original as it was.
 */
#include "core/data/ItemRecords.h"

namespace velmora {

std::shared_ptr<MessageStaticData> MessageStaticData::Copy() const {
  auto copy = Share(*this);
  copy->GettingOrder = 0;
  copy->IsOpen = false;
  return copy;
}

}  // namespace velmora
