/*
 * Runs the sale of gallery places from the popup to the charge. `Open` shows the packs,
 * `OnPackChosen` takes the selection to the payment, and `Purchase` enlarges the gallery and
 * reports the spending. A `GalleryOffer` travels by value through these steps and carries what
 * differs between the callers. The two functions that make room call themselves again after a
 * purchase, until nothing is missing.
 */
#include "girls/photos/GalleryPurchase.h"

#include <algorithm>

#include "core/Areas.h"
#include "core/data/Prices.h"
#include "core/data/Session.h"
#include "core/data/StaticDataExtensions.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Console.h"
#include "engine/base/EnumName.h"
#include "engine/base/Format.h"
#include "girls/photos/Gallery.h"
#include "girls/photos/UIBuyGalleryPopup.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/shop/Payment.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

using BuyGalleryData = UIBuyGalleryElement::BuyGalleryData;

/// Above the popups that a tap opens, but below the viewer, behind which the offer waits.
constexpr int PHONE_POPUP_WEIGHT = 3;
constexpr int PHONE_SHOP_WEIGHT = 4;

/// What one place that offers the packs does in its own way.
struct GalleryOffer {
  // The weights are either fixed numbers or `ABOVE_OPEN_POPUPS`.
  int PopupWeight = 1;
  int ShopWeight = 1;
  /// How many photos are without a place, when that is why the packs are offered.
  int MissingPlaces = 0;
  bool IsLogged = false;
  bool ToastsBeforeQuests = false;
  /// When the gallery has grown, before the charge.
  Callback<> OnGrown;
  /// When the quests have been told, before the toast.
  Callback<> OnReported;
  /// The player has closed the popup or the shop.
  Callback<> OnDecline;
};

// `charge` is what the player pays in the end and may differ from `pack.price`, as the price can
// be halved. The deduction, the report and the toast therefore all use `charge`.
void Purchase(const GalleryOffer& offer, const BuyGalleryData& pack, int charge) {
  const auto showToast = [&] {
    Tooltips().ShowIncomeTooltip(Format("-{0}", charge), SpriteById(CurrencyIconId(pack.type)));
  };

  if (offer.IsLogged) Console::Info(Format("Gallery buy size: {0} / {1}", pack.price, EnumName(pack.type)));
  // The named variable keeps the hold until the function ends, past the quest progress below.
  // Without a name it would be gone at the end of this statement.
  const auto hold = Server().HoldQuestGoalsUntil(Server().UpdateGallerySize(pack.size));
  // The gallery grows before `OnGrown`, since that callback may measure the room again.
  StaticDataExtensions::BuyPhoneMemory(StaticData::Data(), pack.size);
  offer.OnGrown();
  Deduct(pack.type, charge);

  // The toast appears exactly once, either here or after the quests.
  if (offer.ToastsBeforeQuests) showToast();
  ReportSpending(pack.type, charge);
  Areas().Quests.UpdateQuestProgress(QuestGoalType::ResizeGallery, 1, std::nullopt);
  offer.OnReported();
  if (!offer.ToastsBeforeQuests) showToast();
}

void OnPackChosen(const GalleryOffer& offer, const std::optional<BuyGalleryData>& pack) {
  // Nothing happens without a selected pack, or with one priced in anything but the soft or the
  // hard currency.
  if (!pack || (pack->type != CurrencyType::Soft && pack->type != CurrencyType::Hard)) return;
  PayOrOfferShop(
      {.Currency = pack->type,
       .Price = pack->price,
       .IsHalvedByPromo = true,
       .ShopWeight = offer.ShopWeight,
       .Buy = Callback<int>::Unowned([offer, pack](int charge) { Purchase(offer, *pack, charge); }),
       .OnGiveUp = offer.OnDecline});
}

void Open(const GalleryOffer& offer) {
  BuyPopupInfo info{.TitleKey = "resize_photogallery"};
  // Only an offer made for lack of room names the number of missing places and the cost.
  if (offer.MissingPlaces > 0) {
    info.DescriptionKey = "resize_photogallery_with_count_description";
    info.Cost = StaticData::Data().Consts.PhotoGalleryResizeCost;
    info.Count = offer.MissingPlaces;
  }
  const auto confirm = [offer](UIBasePopup& popup) {
    // The cast holds because this callback is given only to the `BuyGalleryPopup` shown below.
    OnPackChosen(offer, static_cast<UIBuyGalleryPopup&>(popup).SelectedData);
  };
  Popups().ShowPopup(UIpopupType::BuyGalleryPopup, info, ResolveWeight(offer.PopupWeight),
                     PopupCallback::Unowned(confirm), PopupCallback::Unowned([offer] { offer.OnDecline(); }));
}

}  // namespace

// The phone uses fixed weights, so its offer keeps a set rank among the phone's popups. The other
// sites place theirs above whatever is open.
void OfferLargerGallery(GallerySite site) {
  if (site == GallerySite::Phone) {
    Open({.PopupWeight = PHONE_POPUP_WEIGHT, .ShopWeight = PHONE_SHOP_WEIGHT, .IsLogged = true});
  } else {
    Open({.PopupWeight = ABOVE_OPEN_POPUPS,
          .ShopWeight = ABOVE_OPEN_POPUPS,
          .ToastsBeforeQuests = site == GallerySite::LeagueChanged});
  }
}

void MakeRoomForMatchPhoto(Callback<> onRoom, Callback<> onDecline) {
  // With 22 photos and 20 places, 2 are missing. A pack of 1 place leads back here with 1 missing
  // and to a second offer; a pack of 2 or more leads to `onRoom`.
  const int missing = CountGalleryPhotos(StaticData::Data().Photos) - MainData().PhotoMaxCount();
  if (missing <= 0) return onRoom();
  Open({.MissingPlaces = missing,
        .OnGrown = Callback<>::Unowned([onRoom, onDecline] { MakeRoomForMatchPhoto(onRoom, onDecline); }),
        .OnDecline = onDecline});
}

void MakeRoomForQuestPhoto(Callback<> onRoom) {
  // With 19 photos, 2 cross-promotions and 20 places, this finds 1 missing, where the match's
  // count would find room.
  const auto received = std::ranges::count_if(StaticData::Data().Photos, &PhotoStaticData::IsOpen);
  const int missing = static_cast<int>(received) - MainData().PhotoMaxCount();
  if (missing <= 0) return onRoom();
  // The check is repeated from `OnReported`, so after the charge and the quest progress, unlike
  // the match's, which comes before both.
  Open({.MissingPlaces = missing,
        .OnReported = Callback<>::Unowned([onRoom] { MakeRoomForQuestPhoto(onRoom); })});
}

}  // namespace velmora
