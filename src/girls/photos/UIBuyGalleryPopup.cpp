/*
 * Offers the gallery packs as a list of price buttons and hands the chosen pack back to the
 * opener. The popup gives each element its price, currency and size; a tap sends the element's own
 * copy back, which the popup keeps before it confirms. Nothing is bought here.
 */
#include "girls/photos/UIBuyGalleryPopup.h"

#include "core/localization/Locale.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/widgets/UIMultyStateButton.h"
#include "wire/Store.h"

namespace velmora {

void UIBuyGalleryElement::Describe(Fields& fields) {
  fields.Required("sizeText", sizeText);
  fields.Required("buyButton", buyButton);
}

void UIBuyGalleryElement::Init(const BuyGalleryData& pack, Callback<const BuyGalleryData&> onChosen) {
  data = pack;
  callback = std::move(onChosen);
  buyButton->Init({.Value = data.price,
                   .Currency = data.type,
                   .Callback = {this, &UIBuyGalleryElement::OnButtonClicked}});
  sizeText->SetText(std::to_string(data.size));
}

void UIBuyGalleryPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("title", title);
  fields.Required("descriptionText", descriptionText);
  fields.Required("closeButton", closeButton);
  fields.Required("items", items);
  // `OnInit` uses an item's position as its index into `GALLERY_PACKS`, so an item too many would
  // read past the table and one too few would leave a pack without a button.
  if (items.size() != GALLERY_PACKS.size()) fields.Fail("there has to be one item for each gallery pack");
}

void UIBuyGalleryPopup::OnInit() {
  descriptionText->SetText(Locale::Get(BUY_PHOTOS_KEY));
  title->SetText(utf8::ToUpper(Locale::Get(Data<BuyPopupInfo>().TitleKey)));
  CancelOn(closeButton);
  for (size_t index = 0; index < items.size(); ++index) {
    const GalleryPack& pack = GALLERY_PACKS[index];
    items[index]->Init({.price = pack.Price, .type = pack.Currency, .size = pack.Size},
                       {this, &UIBuyGalleryPopup::OnPackChosen});
  }
}

void UIBuyGalleryPopup::OnPackChosen(const UIBuyGalleryElement::BuyGalleryData& pack) {
  // Stored before confirming, so that the choice is there by the time the confirmation is handled.
  SelectedData = pack;
  OnConfirm();
}

}  // namespace velmora
