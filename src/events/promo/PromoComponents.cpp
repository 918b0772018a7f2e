/*
 * Passes the component classes of these features to the shared ComponentRegistry as template
 * arguments. A new component needs its header included here and its name in one of the Add lists;
 * how the classes are grouped among the calls carries no meaning.
 */
#include "events/promo/PromoComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "events/calendar/UICalendar.h"
#include "events/calendar/UICalendarDayElement.h"
#include "events/calendar/UICalendarPopup.h"
#include "events/promo/AutomaticPopups.h"
#include "events/promo/BorrowGirlEvent.h"
#include "events/promo/OfferIcons.h"
#include "events/promo/OfferPopups.h"
#include "events/promo/OfferStrip.h"

namespace velmora {

void RegisterPromosAndCalendar() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<OfferStrip, AutomaticPopups, UIPromoElement, UIEventElement, UIPromoDiscount, UIVideo>();
  registry.Add<UIPromoPopup, UIEventPopup, BorrowGirlFeature, UIBorrowGirlEventPopup>();
  registry.Add<UICalendar, UICalendarPopup, UICalendarDayElement, UILastCalendarDayElement>();
}

}  // namespace velmora
