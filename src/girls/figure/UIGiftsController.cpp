/*
 * Switches the gift images of a template on and off by gift id, and fades them together.
 */
#include "girls/figure/UIGiftsController.h"

#include <algorithm>

#include "core/data/GirlRecords.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace velmora {

void GirlGiftsData::GirlGiftData::Describe(Fields& fields) {
  fields.Required("giftId", giftId);
  fields.Required("image", image);
}

void GirlGiftsData::EnableGiftById(int id) const {
  const auto gift = std::ranges::find(data, id, &GirlGiftData::giftId);
  // An id without an image is passed over.
  if (gift != data.end()) gift->image->SetActive(true);
}

void GirlGiftsData::DisableAll() const {
  for (const GirlGiftData& gift : data) gift.image->SetActive(false);
}

void GirlGiftsData::DOFade(float alpha, float duration) const {
  for (const GirlGiftData& gift : data) {
    // A fade to 1 starts at 0 and a fade to 0 starts at 1, whatever the image showed before.
    // Images that are switched off stay off.
    gift.image->color = Color::White().WithAlpha(alpha < 0.5f ? 1 : 0);
    tween::Fade(*gift.image, alpha, duration);
  }
}

void UIGiftsController::Init(const Records<GiftStaticData>& gifts) {
  // Clears what an earlier call turned on.
  girlGifts.DisableAll();
  for (const auto& gift : gifts) {
    if (gift->Owned) girlGifts.EnableGiftById(gift->Id);
  }
}

void UIGiftsController::Describe(Fields& fields) { fields.List("gift", girlGifts.data); }

}  // namespace velmora
