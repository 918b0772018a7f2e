/*
 * Announces a won photo or outfit over a picture of the selected zone. The popup's data is copied
 * first, since the steps that build the figure, the title and the text all read that copy. The
 * close button and the shadow both cancel, while the view button confirms.
 */
#include "girls/photos/UINewPhotoPopup.h"

#include "core/data/Session.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/figure/UIGirl.h"
#include "girls/photos/Gallery.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

constexpr float FIGURE_SCALE = 0.75f;

}  // namespace

void UINewPhotoPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("viewButton", viewButton);
  fields.Required("closeButton", closeButton);
  fields.Required("shadow", shadow);
  fields.Required("title", title);
  fields.Required("text", text);
  fields.Required("zoneImage", zoneImage);
  fields.Required("girlTransform", girlTransform);
}

void UINewPhotoPopup::OnInit() {
  photoPopupData = Data<NewPhotoPopupData>();
  // For a zone whose Id is 3 the sprite is `zone_3_popup_image`. With no zone selected, the image
  // keeps the sprite it has.
  if (const auto zone = MainData().SelectedZone()) {
    zoneImage->SetSprite(SpriteById(Format("zone_{0}_popup_image", static_cast<int>(zone->ZoneInfo()->Id))));
  }
  // A photo that nobody sent is announced without a figure.
  if (photoPopupData.girl) ShowFigure();
  // A photo announcement needs `photoData`, which `ShowPhoto` reads without a check.
  if (photoPopupData.type == NewPhotoType::Photo) ShowPhoto();
  if (photoPopupData.type == NewPhotoType::Outfit) ShowOutfit();

  CancelOn(closeButton);
  CancelOn(shadow);
  ConfirmOn(viewButton);
}

void UINewPhotoPopup::ShowFigure() {
  const auto& girl = photoPopupData.girl;
  // Null for a reward that brings no outfit; the girl then appears in the one she is wearing.
  const auto& outfit = photoPopupData.outfitData;
  CreateGirlFigure(*girlTransform, {.ScaleModifier = FIGURE_SCALE,
                                    .Girl = girl,
                                    .SortingOrder = GirlOrder(),
                                    .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                    .Outfit = outfit ? outfit->Type : girl->WornOutfitType()});
}

void UINewPhotoPopup::ShowPhoto() {
  title->SetText(utf8::ToUpper(Locale::Get("new_photo_gained")));
  // Not every photo has a message; without one only the title is set and the text stays as it was.
  if (const auto message = MessageOfPhoto(StaticData::Data(), photoPopupData.photoData->Id)) {
    SetCheckedText(*text, Locale::Get(message->TextKey));
  }
}

void UINewPhotoPopup::ShowOutfit() {
  const std::string announcement = Locale::Get("new_outfit_gained");
  title->SetText(utf8::ToUpper(announcement));
  SetCheckedText(*text, announcement);
}

}  // namespace velmora
