#pragma once

#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIBasePopup.h"
#include "wire/Enums.h"

namespace velmora {

class Text;
class UIMultyStateButton;

/// One pack of gallery places, with its price button.
class UIBuyGalleryElement : public Component {
 public:
  struct BuyGalleryData {
    int price = 0;
    CurrencyType type{};
    /// The places that it adds.
    int size = 0;
  };

  void Init(const BuyGalleryData& pack, Callback<const BuyGalleryData&> onChosen);
  void Describe(Fields& fields) override;

 private:
  void OnButtonClicked() { callback(data); }

  Ref<Text> sizeText;
  Ref<UIMultyStateButton> buyButton;
  BuyGalleryData data;
  Callback<const BuyGalleryData&> callback;
};

/// Lets the player choose one of the `GALLERY_PACKS`. Takes a `BuyPopupInfo`; girls/photos/GalleryPurchase.h
/// opens it and makes the purchase.
class UIBuyGalleryPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

  std::optional<UIBuyGalleryElement::BuyGalleryData> SelectedData;

 private:
  static constexpr char BUY_PHOTOS_KEY[] = "buy_photos_place";

  void OnInit() override;
  void OnPackChosen(const UIBuyGalleryElement::BuyGalleryData& pack);

  Ref<Text> title;
  Ref<Text> descriptionText;
  Ref<Button> closeButton;
  /// One for each pack, in their order.
  std::vector<Ref<UIBuyGalleryElement>> items;
};

}  // namespace velmora
