/*
 * Fills the icons of the hub's strip and keeps them current. Init stores the offer, hooks up the
 * tap and sets the picture by sprite id; it must run before DownloadIcon, which reads the address
 * that ShowIcon has stored. Beside the visible countdown runs a check through EverySecond, by
 * which a promotion asks the server for an update at zero and an event shows or hides itself.
 */
#include "events/promo/OfferIcons.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Http.h"
#include "engine/resources/ImageFile.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "server/NewServerManager.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {
namespace {

// At one tick a second this lasts 9999 s, about 2 h 46 min.
constexpr int TICK_COUNT = 9999;
/// The caption of an offer that removes adverts hangs this much lower than a countdown.
constexpr float ADS_CAPTION_DROP = 30;

SpritePtr WholeSprite(Bitmap bitmap) {
  const auto sprite = std::make_shared<Sprite>();
  sprite->size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
  sprite->content = {{0, 0}, sprite->size};
  // The texture takes a function instead of pixels. The function holds its own copy of the bitmap,
  // so it can supply it at any later time.
  sprite->texture = Share(Texture{bitmap.width, bitmap.height, [bitmap] { return bitmap; }});
  return sprite;
}

bool SellsAdsRemoval(const PromoPosition& position) {
  const auto pack = FindById(StaticData::Data().ShopPacks, position.OriginShopPack);
  // An unknown pack counts as one that doesn't remove adverts.
  return pack && FindBy(pack->Items, &ItemStaticData::Type, ItemType::InterstitialAdsDisable);
}

}  // namespace

Tween EverySecond(const Object& owner, Callback<> tick) {
  return tween::After(1, owner, std::move(tick)).InRealTime().SetLoops(TICK_COUNT);
}

void UIOfferElement::Describe(Fields& fields) {
  fields.Required("mainButton", mainButton);
  fields.Required("icon", icon);
  fields.Required("timer", timer);
  fields.Required("mainTransform", mainTransform);
}

void UIOfferElement::ShowIcon(const std::string& spriteId) {
  iconUrl = spriteId;
  icon->SetSprite(SpriteById(spriteId));
}

Routine UIOfferElement::DownloadIcon() {
  const HttpRequest request = Service<Http>().Get(iconUrl, ReplySize::Medium);
  co_await request;
  if (request.HasFailed()) {
    MainLogger::Log(LogErrorType::Warning, "Can't download an offer's icon: " + request.Error());
    co_return;
  }
  icon->SetSprite(WholeSprite(DecodeImage(request.Body())));
  // Reached only on success, so an element kept hidden until its picture arrives stays hidden when
  // the download fails.
  mainTransform->SetActive(true);
}

void UIPromoElement::Init(std::shared_ptr<PromoInfo> promo, Callback<std::shared_ptr<PromoInfo>> onClick) {
  info = std::move(promo);
  callback = std::move(onClick);
  if (info->Type == PromoType::GirlPack) timer->SetActive(false);
  mainButton->OnClick.Add(this, &UIPromoElement::OnIconClick);
  ShowIcon(info->IconURL);

  // Returns before the countdown and the check are started: such an offer shows a caption in place
  // of the time, and its icon asks for no update.
  if (std::ranges::any_of(info->Positions, SellsAdsRemoval)) return ShowAdsRemovalCaption();
  timer->Follow([promo = info] { return promo->TimeToEnd(); });
  EverySecond(*this, {this, &UIPromoElement::UpdateTimer});
}

void UIPromoElement::ShowAdsRemovalCaption() {
  Node& plate = timer->GetNode();
  plate.GetBelow<Text>(Hidden::Include)->SetText(utf8::ToLower(Locale::Get("map_ads_promo")));
  const auto packs = static_cast<float>(std::ranges::count_if(info->Positions, SellsAdsRemoval));
  // One such position lowers the plate by 30, two by 60. The shift starts from the current place,
  // so a second call would add to it.
  plate.SetAnchoredPosition(plate.AnchoredPosition() - Vec2{0, ADS_CAPTION_DROP * packs});
}

void UIPromoElement::UpdateTimer() {
  // exchange returns the old value, so only the first check at zero sends a request. While time is
  // left, && stops before the flag is touched.
  if (info->TimeToEnd() == 0 && !std::exchange(isRequested, true)) Server().UpdatePromo(info->Id, false);
}

void UIEventElement::Init(std::shared_ptr<EventInfo> event, Callback<std::shared_ptr<EventInfo>> onClick) {
  info = std::move(event);
  callback = std::move(onClick);
  timer->Follow([event = info] { return event->TimeToEnd(); });
  mainButton->OnClick.Add(this, &UIEventElement::OnIconClick);
  ShowIcon(info->IconURL);
  EverySecond(*this, {this, &UIEventElement::UpdateTimer});
  // The first tick comes a second later; this call keeps an event that is already over from
  // showing until then.
  UpdateTimer();
}

void UIEventElement::UpdateTimer() { SetActive(info->TimeToEnd() > 0); }

}  // namespace velmora
