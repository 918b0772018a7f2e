#pragma once

#include <vector>

#include "core/data/Records.h"
#include "engine/scene/Component.h"

namespace velmora {

class Image;
struct GiftStaticData;

/// The images of a template that stand for gifts.
struct GirlGiftsData {
  struct GirlGiftData {
    void Describe(Fields& fields);

    int giftId = 0;
    Ref<Image> image;
  };

  void EnableGiftById(int id) const;
  void DisableAll() const;
  /// Fades all of them, from whichever of clear and opaque is further from `alpha`.
  void DOFade(float alpha, float duration) const;

  std::vector<GirlGiftData> data;
};

/// Shows a girl's gifts as separate images over a still picture of her.
///
///     <UIGiftsController><gift giftId="301" image="#HairPin"/></UIGiftsController>
class UIGiftsController : public Component {
 public:
  /// Shows the owned ones.
  void Init(const Records<GiftStaticData>& gifts);
  void DOFade(float alpha, float duration) { girlGifts.DOFade(alpha, duration); }

  void Describe(Fields& fields) override;

  GirlGiftsData girlGifts;

 private:
  void OnCreate() override { girlGifts.DisableAll(); }
};

}  // namespace velmora
