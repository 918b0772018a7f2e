/*
 * Converts between seconds left and an end on the device's clock, and turns promotion types into
 * pack marks.
 */
#include "core/data/ShopRecords.h"

#include "core/util/TimeUtil.h"

namespace velmora {

int Expiring::TimeToEnd() const {
  const int now = DateDimeUtil::UnixNow();
  return Expire > now ? Expire - now : 0;
}

void Expiring::SetTimeToEnd(int seconds) { Expire = DateDimeUtil::UnixIn(seconds); }

ShopPackPromoType MarkOf(PromoType type) {
  switch (type) {
    case PromoType::Discount: return ShopPackPromoType::Discount;
    case PromoType::Multiplier: return ShopPackPromoType::Multiple;
    default: return ShopPackPromoType::None;
  }
}

std::vector<ShopPackPromoType> MarksOf(const std::vector<PromoType>& types) {
  std::vector<ShopPackPromoType> marks;
  for (const PromoType type : types) {
    // Repeats stay: two Discount types give two Discount marks.
    if (MarkOf(type) != ShopPackPromoType::None) marks.push_back(MarkOf(type));
  }
  // Keeps the result from ever being empty, so a caller may read its first mark.
  if (marks.empty()) marks.push_back(ShopPackPromoType::None);
  return marks;
}

}  // namespace velmora
