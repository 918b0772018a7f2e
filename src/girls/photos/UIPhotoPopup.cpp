/*
 * Shows either one outfit on a girl or a list of photos to page through. Photos sit in three
 * slots, for the previous, current and next page; a turn moves the index and the middle slot
 * together, then refills and repositions all three. The caption, the voice line and the
 * cross-promotion block follow the current page. Confirming closes at once, while cancelling first
 * slides the page down and only then reaches the base class.
 */
#include "girls/photos/UIPhotoPopup.h"

#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "core/util/FadeUtil.h"
#include "engine/base/Service.h"
#include "engine/platform/Device.h"
#include "engine/scene/AsyncUtil.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/figure/UIGirl.h"
#include "girls/photos/Gallery.h"
#include "girls/photos/UIPhotoContent.h"

namespace velmora {
namespace {

constexpr float OPENING_TIME = 0.3f;
constexpr float CLOSE_BUTTON_FADE_TIME = 0.2f;

/// The figure's scale on the shortest screen, and how far below its edge she stands before that scale.
constexpr float OUTFIT_SCALE = 1.25f;
constexpr float OUTFIT_DROP = 50;
constexpr int OUTFIT_ORDER = 300;

}  // namespace

void UIPhotoPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("shadow", shadow);
  fields.Required("closeButton", closeButton);
  fields.Required("crosspromoButton", crosspromoButton);
  fields.Required("photoContent", photoContent);
  fields.Required("message", messageBlock);
  fields.Required("crosspromo", crosspromoBlock);
  fields.Required("outfit", outfitPhotoData.mainTransform);
  fields.Required("outfitBackground", outfitPhotoData.outfitBackground);
  fields.Required("outfitGirlTransform", outfitPhotoData.outfitGirlTransform);
  fields.Required("messageObject", messageData.messageObject);
  fields.Required("messageText", messageData.messageText);
  fields.Required("bubble", messageData.bubble);
  fields.Required("messageAreaButton", messageData.messageAreaButton);
  // `Slot` counts round the slots modulo `SLOT_COUNT`, so any other number would index wrongly.
  if (photoContent.size() != SLOT_COUNT) fields.Fail("there have to be three slots");
}

void UIPhotoPopup::OnInit() {
  info = Data<NewPhotoPopupData>();
  const bool isOutfit = info.type == NewPhotoType::Outfit;
  outfitPhotoData.mainTransform->SetActive(isOutfit);
  for (const Ref<UIPhotoContent>& slot : photoContent) slot->SetActive(!isOutfit);
  // For an outfit `photos` stays empty, so `CurrentPhoto` gives null, `SetMessage` hides the
  // caption and the swipe code does nothing.
  if (isOutfit) {
    outfitPhotoData.SetData(info);
    SetMessage();
  } else {
    OpenPhotos();
  }

  // The fade runs on the shared host, since this popup may still be waiting, hidden, for its turn.
  closeButton->SetActive(false);
  // The delay equals the shadow's fade, so the button starts to appear once the shadow is fully
  // in.
  tween::After(OPENING_TIME, this, [this] {
    AsyncUtil::Execute(FadeUtil::FadeIn(closeButton->GetNode(), CLOSE_BUTTON_FADE_TIME, 1, false));
  }).InRealTime();
  shadow->color.a = 0;
  tween::Fade(*shadow, 1, OPENING_TIME);

  ConfirmOn(closeButton);
  messageData.messageAreaButton->OnClick.Add(this, &UIPhotoPopup::ToggleBubble);
  crosspromoButton->OnClick.Add(this, &UIPhotoPopup::OpenCrosspromoLink);
}

void UIPhotoPopup::OutfitPhotoData::SetData(const NewPhotoPopupData& info) {
  outfitBackground->SetSprite(SpriteById("outfit_preview_background"));
  // At `MIN_HEIGHT` the scale is 1.25 and the offset -62.5; on a screen 1.2 times as tall they are
  // 1.5 and -75. The drop grows with the figure, so she is cut off at the same place.
  const float scale = Screen::Size().y / Screen::MIN_HEIGHT * OUTFIT_SCALE;
  outfitGirlTransform->SetAnchoredPosition({0, -OUTFIT_DROP * scale});
  CreateGirlFigure(*outfitGirlTransform, {.ScaleModifier = scale,
                                          .Girl = info.girl,
                                          .SortingOrder = OUTFIT_ORDER,
                                          .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                          .Outfit = info.outfitData->Type,
                                          .StartIdleAnimation = true});
}

void UIPhotoPopup::OpenPhotos() {
  for (const auto& photo : info.photosData) {
    if (!photo->IsOpen) continue;
    // The index counts the open photos gathered so far, not the places in `photosData`: if the
    // first entry is closed and the second is the wanted one, the index is 0.
    if (photo->Id == info.photoData->Id) currentPhotoIndex = static_cast<int>(photos.size());
    photos.push_back(photo);
  }
  // A single photo becomes a list of one, with null pages on both sides.
  if (photos.empty()) photos = {info.photoData};
  SetPhotoContent();
  Slot(CENTRAL).Show();
}

std::shared_ptr<PhotoStaticData> UIPhotoPopup::Page(int index) const {
  return index >= 0 && index < std::ssize(photos) ? photos[index] : nullptr;
}

UIPhotoContent& UIPhotoPopup::Slot(int side) const {
  // Adding `SLOT_COUNT` keeps the remainder from going negative: with `central` 0, the left slot
  // is (0 - 1 + 3) % 3 = 2.
  return *photoContent[(central + side + SLOT_COUNT) % SLOT_COUNT];
}

void UIPhotoPopup::TurnPage(int side) {
  currentPhotoIndex += side;
  // Turning right from slot 1 makes slot 2 the middle one, which has just slid there. Slot 0, now
  // out of sight, becomes the right slot and takes the next page.
  central = (central + side + SLOT_COUNT) % SLOT_COUNT;
  SetPhotoContent();
  // A page without a message has no way to bring the button back.
  closeButton->SetActive(messageData.isShowed || !messageData.messageAreaButton->IsLive());
}

void UIPhotoPopup::SetPhotoContent() {
  // The previous page's voice line has to stop before `SetMessage` may start a new one.
  SoundManager::Instance().StopReplica();
  for (const int side : {LEFT, CENTRAL, RIGHT}) {
    Slot(side).SetData(Page(currentPhotoIndex + side));
    Slot(side).SetPosition(static_cast<float>(side) * SLOT_DISTANCE);
  }
  SetMessage();
}

void UIPhotoPopup::SetMessage() {
  const auto photo = CurrentPhoto();
  // Comics get no caption here, and an outfit has no current photo at all.
  const bool hasCaption = photo && photo->Type != PhotoType::Comics;
  messageData.messageObject->SetActive(hasCaption);
  if (!hasCaption) return;

  const auto message = MessageOfPhoto(StaticData::Data(), photo->Id);
  messageBlock->SetActive(message != nullptr);
  // `CurrentCrosspromo` reads the current photo's Id unchecked, so this has to stay below the
  // return above. A message takes precedence over the cross-promotion block.
  crosspromoBlock->SetActive(!message && CurrentCrosspromo());
  if (!message) return;

  const bool isVeiled = IsPhotoVeiled(StaticData::Data(), photo->Id);
  // A veiled photo shows a stock text in place of its message, and its voice line stays silent.
  messageData.messageText->SetText(Locale::Get(isVeiled ? VEILED_PHOTO_TEXT_KEY : message->TextKey));
  if (!isVeiled) SoundManager::Instance().PlayReplica(message->TextKey);
}

void UIPhotoPopup::ToggleBubble() {
  // A press that has become a drag must not also count as a tap on the message area.
  if (drag != Drag::None) return;
  messageData.isShowed = !messageData.isShowed;
  messageData.bubble->SetActive(messageData.isShowed);
  closeButton->SetActive(messageData.isShowed);
}

std::shared_ptr<CrosspromoData> UIPhotoPopup::CurrentCrosspromo() const {
  return FindBy(StaticData::Data().Crosspromo, &CrosspromoData::PhotoId, CurrentPhoto()->Id);
}

void UIPhotoPopup::OpenCrosspromoLink() {
  if (const auto crosspromo = CurrentCrosspromo()) Service<Device>().OpenUrl(crosspromo->AndroidLink);
}

void UIPhotoPopup::OnConfirm() {
  // Once a cancel has begun its slide, a tap on the close button must not confirm as well.
  if (isClosing) return;
  UIBasePopup::OnConfirm();
  SoundManager::Instance().StopReplica();
}

void UIPhotoPopup::OnCancel() {
  // Marks the popup as closing and ignores a second cancel, which would start the tweens again and
  // reach the base class twice.
  if (std::exchange(isClosing, true)) return;
  // Held until the slide ends. `OnDestroy` releases it too, in case the popup goes away before the
  // tween completes.
  closingLock.Engage();
  tween::Fade(GetNode(), 0, TWEEN_TIME);
  tween::MoveAnchoredY(Slot(CENTRAL).GetNode(), -Screen::Size().y, TWEEN_TIME)
      .SetEase(SLIDE_EASE)
      .OnComplete(this, [this] {
        closingLock.Release();
        UIBasePopup::OnCancel();
      });
}

}  // namespace velmora
