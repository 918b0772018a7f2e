#include "girls/figure/FigureDressing.h"

#include <algorithm>
#include <sstream>

#include "core/data/GirlRecords.h"
#include "engine/base/ReplaceAll.h"

namespace velmora {
namespace {

/// Her beach skin may go by another name.
constexpr int BIKINI_GIRL_ID = 3;
/// She wears the attachments of the girl before her, the first of which is named with its file's extension.
constexpr int BORROWER_GIRL_ID = 13;
constexpr int LENDER_GIRL_ID = 12;
/// Which of the parts between underscores names the slot.
constexpr int SLOT_PART = 3;

std::string SlotOf(const std::string& name) {
  std::istringstream parts(name);
  std::string part;
  for (int i = 0; i <= SLOT_PART; ++i) {
    if (!std::getline(parts, part, '_')) return {};
  }
  return part;
}

GiftAttachment AttachmentOf(const GirlStaticData& girl, const GiftStaticData& gift) {
  const bool borrows = girl.Id == BORROWER_GIRL_ID;
  std::string name = ReplaceAll(gift.IconResourceId, "_icon", "");
  if (borrows) name = ReplaceAll(name, std::to_string(BORROWER_GIRL_ID), std::to_string(LENDER_GIRL_ID));
  const std::string slot = SlotOf(name);
  if (borrows && std::ranges::none_of(girl.Gifts, [&](const auto& other) { return other->Id < gift.Id; })) {
    name += ".png";
  }
  return {slot, slot + "/" + name};
}

}  // namespace

std::vector<GiftAttachment> WornGifts(const GirlStaticData& girl, OutfitType outfit) {
  const auto info = std::ranges::find(girl.Outfits, outfit, &GirlOutfitInfo::Type);
  if (info == girl.Outfits.end()) return {};

  std::vector<GiftAttachment> worn;
  for (const auto& gift : girl.Gifts) {
    if (gift->Owned && std::ranges::count((*info)->AvailableGifts, gift->Id) > 0) {
      worn.push_back(AttachmentOf(girl, *gift));
    }
  }
  return worn;
}

std::string FallbackSkin(int girlId, OutfitType outfit) {
  return girlId == BIKINI_GIRL_ID && outfit == OutfitType::Beach ? "Bikini" : "Standart";
}

}  // namespace velmora
