/*
 * Fills three kinds of phone rows: photos, messages and girls. In each, `OnCreate` attaches the
 * click handlers and `Init` supplies the data and the callback, so a row can be filled again
 * without its handlers piling up. The handlers read the members at the time of the click and
 * therefore pass on whatever the latest `Init` stored. A row has to be initialised before it can
 * be clicked.
 */
#include "girls/phone/PhoneRows.h"

#include "core/localization/LocalizationManager.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/phone/PhoneRules.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

constexpr float EMPTY_STAR_ALPHA = 190.f / 255;

}  // namespace

void UIPhotoElement::Describe(Fields& fields) {
  fields.Required("photo", photo);
  fields.Required("starIcon", starIcon);
  fields.Required("playIcon", playIcon);
  fields.Required("button", button);
  fields.Required("starButton", starButton);
  fields.Required("favoriteStar", favoriteStar);
  fields.Required("notFavoriteStar", notFavoriteStar);
  fields.Required("lockedShadow", lockedShadow);
  fields.Required("blur", blur);
}

void UIPhotoElement::OnCreate() {
  button->OnClick.Add(this, [this] { callback(info, isLocked); });
  starButton->OnClick.Add(this, &UIPhotoElement::OnStarClick);
}

void UIPhotoElement::Init(std::shared_ptr<PhotoStaticData> shown, ClickCallback onClick, bool locked,
                          StarCallback onStar) {
  info = std::move(shown);
  callback = std::move(onClick);
  isLocked = locked;
  starButtonCallback = std::move(onStar);

  // The blur and the lock are independent: one follows the photo's veil, the other the caller's
  // flag.
  blur->SetActive(IsPhotoVeiled(StaticData::Data(), info->Id));
  lockedShadow->SetActive(isLocked);
  ShowStar();
  photo->SetSprite(info->Icon());
  playIcon->SetActive(info->IsAnimated);
}

void UIPhotoElement::OnStarClick() {
  PlaySound("tap_interface");
  // Changes the shared photo record itself, so other holders of it see the new state. The star and
  // the callback below both rely on the flipped value.
  info->IsFavorite = !info->IsFavorite;
  ShowStar();
  starButtonCallback(info->Id, info->IsFavorite);
}

void UIPhotoElement::ShowStar() {
  starIcon->SetSprite(info->IsFavorite ? favoriteStar : notFavoriteStar);
  starIcon->color = Color::White().WithAlpha(info->IsFavorite ? 1 : EMPTY_STAR_ALPHA);
}

void UIMessageElement::Describe(Fields& fields) {
  fields.Required("girlIcon", girlIcon);
  fields.Required("girlName", girlName);
  fields.Required("messageText", messageText);
  fields.Required("nextButton", nextButton);
  fields.Required("nextButtonImage", nextButtonImage);
  fields.Required("photoIndicatorImage", photoIndicatorImage);
  // Remembers the right edge as laid out, because `ShowText` overwrites it. Without this a row
  // that once showed a whole text could not return to its preview width.
  previewOffset = messageText->GetNode().OffsetMax().x;
}

void UIMessageElement::OnCreate() {
  nextButton->OnClick.Add(this, [this] { callback(photo, isLocked); });
}

void UIMessageElement::Init(const MessageStaticData& message, ClickCallback onClick, bool locked) {
  callback = std::move(onClick);
  isLocked = locked;
  // An empty `PhotoId` compares as less than 0, so a message without a photo leaves `photo` null.
  photo = message.PhotoId >= 0 ? FindById(StaticData::Data().Photos, message.PhotoId) : nullptr;

  ShowSender(message.GirlId);
  ShowText(message);
  // The message type decides whether the row can be clicked, while the indicator depends on a
  // photo having been found. A message of another type can thus show the indicator and still open
  // nothing.
  const bool opensPhoto = message.Type == MessageType::GirlPhoto;
  nextButtonImage->SetActive(opensPhoto);
  nextButton->SetInteractable(opensPhoto);
  photoIndicatorImage->SetActive(photo != nullptr);
}

void UIMessageElement::ShowSender(int girlId) {
  const auto girl = FindById(StaticData::Data().Girls, girlId);
  // An unknown sender clears the icon and the name, so nothing of the row's previous girl remains.
  girlIcon->SetSprite(girl ? girl->Icon() : nullptr);
  SetCheckedText(*girlName, girl ? Locale::Get(girl->Name) : "");
}

void UIMessageElement::ShowText(const MessageStaticData& message) {
  const LocalizationManager& localization = LocalizationManager::Instance();
  const bool isVeiled = message.PhotoId && IsPhotoVeiled(StaticData::Data(), *message.PhotoId);
  // While the photo is veiled, a fixed text takes the place of the message's own.
  const std::string text = Locale::Get(isVeiled ? VEILED_PHOTO_TEXT_KEY : message.TextKey);
  // Idle messages, and all messages when `HieroglyphCheck` holds, are shown in full; the others
  // are cut to a preview.
  const bool isWhole = localization.HieroglyphCheck() || message.Type == MessageType::GirlIdle;

  SetCheckedText(*messageText, isWhole ? text : MessagePreview(text));
  localization.DisableBestFit(*messageText);
  Node& box = messageText->GetNode();
  // Only the right edge moves. It is set in both cases, since the row may have shown the other
  // kind of text before.
  box.SetOffsets(box.OffsetMin(), {isWhole ? RIGHT_TEXT_OFFSET : previewOffset, box.OffsetMax().y});
}

void UIGirlElement::Describe(Fields& fields) {
  fields.Required("girlIcon", girlIcon);
  fields.Required("zoneBackground", zoneBackground);
  fields.Required("girlName", girlName);
  fields.Required("zoneTitle", zoneTitle);
  fields.Required("nextButton", nextButton);
  fields.Required("girlStatus", girlStatus);
  fields.Required("girlOpenConditions", girlOpenConditions);
  fields.Required("nextButtonImage", nextButtonImage);
}

void UIGirlElement::OnCreate() {
  nextButton->OnClick.Add(this, [this] { callback(girl, zone); });
}

void UIGirlElement::Init(std::shared_ptr<GirlStaticData> shown, std::shared_ptr<ZoneData> herZone,
                         ClickCallback onClick) {
  girl = std::move(shown);
  zone = std::move(herZone);
  callback = std::move(onClick);
  girlName->SetText(Locale::Get(girl->Name));
  girlIcon->SetSprite(girl->Icon());

  const bool isLocked = girl->State == GirlState::Locked;
  const bool isAway = girl->State == GirlState::NotAvaliable;
  // A girl who is neither locked nor away but has no zone cannot be visited either, and then the
  // status, the conditions and the zone are all hidden.
  const bool canVisit = zone && !isLocked && !isAway;
  nextButton->SetInteractable(canVisit);
  nextButtonImage->SetActive(canVisit);
  zoneTitle->SetActive(canVisit);
  girlStatus->SetActive(isAway);
  girlOpenConditions->SetActive(isLocked);
  // An away girl keeps a background, but with the sleep sprite instead of her zone's.
  zoneBackground->SetActive(canVisit || isAway);

  if (isLocked) SetCheckedText(*girlOpenConditions, Locale::Get(girl->OpenConditionKey));
  if (isAway) zoneBackground->SetSprite(SpriteById("sleep_zone_bg"));
  // `canVisit` includes the check for a zone, so `zone` is not null here. A place with id 3 uses
  // the sprite "girl_zone_3_bg".
  if (canVisit) {
    const auto place = zone->ZoneInfo();
    zoneBackground->SetSprite(SpriteById(Format("girl_zone_{0}_bg", static_cast<int>(place->Id))));
    SetCheckedText(*zoneTitle, Locale::Get(place->TitleKey));
  }
}

}  // namespace velmora
