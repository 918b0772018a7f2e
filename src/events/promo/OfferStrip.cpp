/*
 * Rebuilds the icons of active events and promotions on each Refresh and keeps them in one list,
 * so that the next rebuild can remove them. Promotions of type GirlPack go into the separate
 * panel, and the other icons go straight into the strip. CheckGirlPromoCount then decides whether
 * the shared button shows and starts a check that runs every second and reports the end of a
 * girl's offer to the server.
 */
#include "events/promo/OfferStrip.h"

#include "core/data/StaticData.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "events/calendar/UICalendar.h"
#include "events/hub/UIMainMenuController.h"
#include "events/promo/OfferIcons.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {
namespace {

constexpr int PROMO_IN_LINE = 4;
constexpr int AS_MANY_AS_FIT = 0;

// Takes the first active match in the order of the data, not the one that ends soonest. The shared
// countdown therefore follows that offer even when several are active.
std::shared_ptr<PromoInfo> FirstGirlPromo() {
  for (const auto& promo : StaticData::Data().Promo) {
    if (promo->IsActive && promo->Type == PromoType::GirlPack) return promo;
  }
  return nullptr;
}

}  // namespace

void OfferStrip::Describe(Fields& fields) {
  fields.Required("promoTemplate", promoTemplate);
  fields.Required("eventTemplate", eventTemplate);
  fields.Required("scroll", scroll);
  fields.Required("promoAndEventTransform", promoAndEventTransform);
  fields.Required("calendarButton", calendarButton);
  fields.Required("mainGirlPromoGO", mainGirlPromoGO);
  fields.Required("girlPromoGroupButton", girlPromoGroupButton);
  fields.Required("girlsTimer", girlsTimer);
  fields.Required("girlPromoTransform", girlPromoTransform);
  fields.Required("girlGridLayoutGroup", girlGridLayoutGroup);
  fields.Required("invisibleBack", invisibleBack);
}

void OfferStrip::OnInit() {
  girlPromoGroupButton->OnClick.Add(this, &OfferStrip::OnGirlPromoGroupButtonClick);
  // The back is active only while the panel is open, so the shared toggle can only close the panel
  // from here.
  invisibleBack->OnClick.Add(this, &OfferStrip::OnGirlPromoGroupButtonClick);
  calendarButton->Init([] { Popups().ShowPopup(UIpopupType::CalendarPopup); });
  // Brings both nodes in line with offersShown, which the toggle relies on.
  ShowGirlOffers(false);
}

void OfferStrip::Refresh() {
  RefreshPromoAndEvents();
  calendarButton->Refresh();
}

// The strip takes the pointer, so it is only as wide as its icons and leaves the rest of the map alone.
void OfferStrip::OnFrame() {
  // With icons 300 wide in a strip of 500 the scroll gets 300; icons 700 wide are capped at 500
  // and have to be scrolled.
  scroll->GetNode().SetWidth(std::min(scroll->Content().Size().x, GetNode().Size().x));
}

void OfferStrip::RefreshPromoAndEvents() {
  // The exchange empties the list before the old icons go, so the loops below add to an empty one.
  for (const Ref<Node>& icon : std::exchange(icons, {})) {
    icon->SetActive(false);
    icon->Destroy();
  }

  const StaticData& data = StaticData::Data();
  for (const auto& event : data.Events) {
    if (!event->IsActive) continue;
    const auto icon = Instantiate<UIEventElement>(eventTemplate, *promoAndEventTransform);
    icon->Init(event, {controller.Get(), &UIMainMenuController::OnEventClick});
    icons.emplace_back(icon->GetNode());
  }

  int promoCount = 0;
  for (const auto& promo : data.Promo) {
    if (!promo->IsActive) continue;
    Node& parent = promo->Type == PromoType::GirlPack ? *girlPromoTransform : *promoAndEventTransform;
    const auto icon = Instantiate<UIPromoElement>(promoTemplate, parent);
    icon->Init(promo, {controller.Get(), &UIMainMenuController::OnPromoClick});
    icons.emplace_back(icon->GetNode());
    ++promoCount;
  }
  girlGridLayoutGroup->columns = promoCount > PROMO_IN_LINE ? PROMO_IN_LINE : AS_MANY_AS_FIT;
  CheckGirlPromoCount();
}

void OfferStrip::CheckGirlPromoCount() {
  const auto promo = FirstGirlPromo();
  mainGirlPromoGO->SetActive(promo != nullptr);
  // Without a girl's offer the button is hidden, so the panel that it opens is closed too.
  if (!promo) return ShowGirlOffers(false);

  // The lambda holds its own shared pointer, which keeps the record alive for as long as the
  // countdown keeps the function.
  girlsTimer->Follow([promo] { return promo->TimeToEnd(); });
  // Every Refresh comes through here, so the previous repeating call is stopped before its handle
  // is overwritten.
  timerDelayedCall.Kill();
  timerDelayedCall = EverySecond(*this, {this, &OfferStrip::UpdateTimer});
}

void OfferStrip::UpdateTimer() {
  // Looked up again on each tick, because the offer may have become inactive since the timer
  // started.
  const auto promo = FirstGirlPromo();
  // The exchange comes last, so the flag is set only when the request is really sent, and later
  // ticks at zero don't repeat it.
  if (promo && promo->TimeToEnd() == 0 && !std::exchange(isRequested, true)) {
    Server().UpdatePromo(promo->Id, false);
  }
}

void OfferStrip::ShowGirlOffers(bool isShown) {
  offersShown = isShown;
  girlPromoTransform->SetActive(isShown);
  invisibleBack->SetActive(isShown);
}

}  // namespace velmora
