/*
 * Fills the popups of promotions and of timed events from the data they were opened with, and ties
 * their buttons to confirming or cancelling. A promotion first gets its general texts and picture,
 * and ShowBerries may then put a price on the buy button. The event popup has a panel for each
 * event its template knows, and switches on the one whose id matches.
 */
#include "events/promo/OfferPopups.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "match3/screen/UIBerryCountElement.h"
#include "server/platform/HendariShopManager.h"
#include "ui/widgets/Labels.h"
#include "ui/widgets/SmallButtons.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {
namespace {

constexpr char ONE_TIME_OFFER_ICON[] = "one_timeoffer_icon";
constexpr char ALSO_IN_GACHA_ICON[] = "also_in_gacha_icon";
constexpr float CENTS_PER_DOLLAR = 100;

bool SellsOnePack(PromoType type) { return type == PromoType::NewPack || type == PromoType::GirlPack; }

// For these types the button reads as a plain OK and not as a purchase.
bool HasNothingToBuy(PromoType type) {
  return type == PromoType::SoftHalfSpending || type == PromoType::HardHalfSpending ||
         type == PromoType::EnergyRecoverySpeed;
}

}  // namespace

void UIPromoPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("confirmButton", confirmButton);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("title", title);
  fields.Required("description", description);
  fields.Required("buyButtonText", buyButtonText);
  fields.Required("timer", timer);
  fields.Required("image", image);
  fields.Required("oneTimeOffer", oneTimeOffer);
}

void UIPromoPopup::OnInit() {
  const auto info = Data<std::shared_ptr<PromoInfo>>();
  // The lambda shares ownership of the promotion, so the countdown can go on asking it for the
  // time.
  timer->Follow([info] { return info->TimeToEnd(); });
  ShowMark(*info);
  buyButtonText->SetText(Locale::Get(HasNothingToBuy(info->Type) ? "ok_button" : "purchase"));
  title->SetText(utf8::ToUpper(Locale::Get(info->TitleKey)));
  SetCheckedText(*description, Locale::Get(info->DescriptionKey));
  confirmButton->AddListener({this, &UIPromoPopup::OnConfirm});
  closeButton->AddListener({this, &UIPromoPopup::OnCancel});
  // A tap on the shadow counts as a cancel just like the close button, so it reaches the same
  // handler of whoever opened the popup.
  shadowButton->AddListener({this, &UIPromoPopup::OnCancel});
  image->SetSprite(SpriteById(info->ImageURL));
  // Has to follow the general caption set above, which would otherwise overwrite the price.
  ShowBerries(*info);
}

void UIPromoPopup::ShowMark(const PromoInfo& info) {
  // Hidden for types that don't sell one pack; their sprite is then left alone.
  oneTimeOffer->SetActive(SellsOnePack(info.Type));
  if (info.Type == PromoType::NewPack) oneTimeOffer->SetSprite(SpriteById(ONE_TIME_OFFER_ICON));
  if (info.Type == PromoType::GirlPack) oneTimeOffer->SetSprite(SpriteById(ALSO_IN_GACHA_ICON));
}

void UIPromoPopup::ShowBerries(const PromoInfo& info) {
  const StaticData& data = StaticData::Data();
  // Needs a position, a type that sells one pack and a running puzzle event. If one is lacking,
  // the button keeps its general caption and gets neither price nor berries.
  if (info.Positions.empty() || !SellsOnePack(info.Type) || !data.Profile.PuzzleEventData.IsRunning()) return;
  const auto pack = FindById(data.ShopPacks, info.Positions.front().OriginShopPack);
  if (!pack) return;

  // A product that the shop manager doesn't find leaves the general caption, but the berries still
  // appear.
  if (const auto product = HendariShopManager::Instance().GetProduct(pack->GooglePlayId)) {
    buyButtonText->SetText(product->PriceLabel());
  }
  const auto berry =
      Instantiate<UIBerryCountElement>(UIBerryCountElement::TEMPLATE, confirmButton->GetNode());
  berry->SetPlace(UIBerryCountElement::BerryPlace::SkipQuest);
  // The price is in cents: at 10 points a dollar, a pack of 499 gives 10 * 499 / 100 = 49.9.
  // Working in float keeps the fraction.
  berry->SetCount(data.PuzzleEventData.ScorePerDollars * static_cast<float>(pack->IntPrice) /
                  CENTS_PER_DOLLAR);
}

void UIEventAssociator::Describe(Fields& fields) {
  fields.Required("id", EventId);
  fields.Required("panel", EventTransform);
}

void UIEventPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("confirmButton", confirmButton);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("popupTitle", popupTitle);
  fields.Required("image", image);
  fields.List("event", events);
}

void UIEventPopup::OnInit() {
  const EventInfo& info = *Data<std::shared_ptr<EventInfo>>();
  // All panels go off first, so at most one shows whatever the template left on. An id without a
  // panel shows none.
  for (const UIEventAssociator& event : events) event.EventTransform->SetActive(false);
  if (const auto* own = FindBy(events, &UIEventAssociator::EventId, info.Id))
    own->EventTransform->SetActive(true);
  popupTitle->SetText(utf8::ToUpper(Locale::Get(info.TitleKey)));
  // On the hub, confirming runs the handler from OnEventClick, which opens the event quests.
  ConfirmOn(confirmButton);
  CancelOn(closeButton);
  CancelOn(shadowButton);
  image->SetSprite(SpriteById(info.ImageURL));
}

}  // namespace velmora
