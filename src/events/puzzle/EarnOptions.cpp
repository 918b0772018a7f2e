/*
 * Connects three rows, each a title and a button, to the actions that lead to more points. Init
 * stores the weight of the popup that carries them and sets the titles and actions, while
 * SetLeague only changes colours. The shop and the visit popup open with a weight one above the
 * stored one.
 */
#include "events/puzzle/EarnOptions.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "dialog/visit/VisitGirlPopupInfo.h"
#include "engine/base/Random.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/shop/Payment.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

// A girl counts only if her state is Avaliable and she has at least 4 energy, so 3 is too little.
// The list may be empty.
Records<GirlStaticData> GirlsUpForADate() {
  constexpr int LEAST_ENERGY = 4;
  Records<GirlStaticData> girls;
  for (const auto& girl : StaticData::Data().Girls) {
    if (girl->State == GirlState::Avaliable && girl->CurrentEnergy >= LEAST_ENERGY) girls.push_back(girl);
  }
  return girls;
}

}  // namespace

void UIPuzzleEventEarnMojoOption::Describe(Fields& fields) {
  fields.Required("titleText", titleText);
  fields.Required("actionButton", actionButton);
}

void UIPuzzleEventEarnMojoOption::OnCreate() {
  // Reads onMainButtonClick at the moment of the tap, so Set can give or replace the action after
  // the handler was added.
  actionButton->OnClick.Add(this, [this] { onMainButtonClick(); });
}

void UIPuzzleEventEarnMojoOption::Set(std::string title, Callback<> action) {
  titleText->SetText(std::move(title));
  onMainButtonClick = std::move(action);
}

// Unranked and None have no band, and for them the title keeps its colour.
void UIPuzzleEventEarnMojoOption::Set(RatingType rating) {
  if (const LeagueBand* band = FindBand(rating)) titleText->color = band->Ink();
}

void UIEarnMojoOptions::Describe(Fields& fields) {
  fields.Required("mojoTitle", mojoTitle);
  fields.Required("earnMojoOption1", earnMojoOption1);
  fields.Required("earnMojoOption2", earnMojoOption2);
  fields.Required("earnMojoOption3", earnMojoOption3);
}

void UIEarnMojoOptions::Init(int weight, GallerySite gallerySite) {
  popupWeight = weight;
  earnMojoOption1->Set(Locale::Get("puzzle_event_how_to_dates"), {this, &UIEarnMojoOptions::OpenRandomGirl});
  // The site is captured by value, since the tap comes after Init has returned.
  earnMojoOption2->Set(Locale::Get("puzzle_event_expand_gallery"),
                       {this, [gallerySite] { OfferLargerGallery(gallerySite); }});
  earnMojoOption3->Set(Locale::Get("puzzle_event_bank_shopping"),
                       {this, [this] { ShowShopPopup(MenuButtonType::Crystals, popupWeight + 1); }});
}

void UIEarnMojoOptions::SetLeague(RatingType league) {
  // BandOf throws for Unranked and None, so a league without a band stops here before anything is
  // coloured.
  mojoTitle->outlineColor = mojoTitle->shadowColor = BandOf(league).Ink();
  for (const auto& option : {earnMojoOption1, earnMojoOption2, earnMojoOption3}) option->Set(league);
}

void UIEarnMojoOptions::OpenRandomGirl() {
  const Records<GirlStaticData> candidates = GirlsUpForADate();
  // There must be at least one candidate before an index is drawn. The popups stay open in this
  // case, and only a tooltip appears.
  if (candidates.empty()) {
    Tooltips().ShowFloatingTooltip(Locale::Get("puzzle_event_nobody_free"));
    return;
  }
  const auto& girl = candidates[Random().Range(0, static_cast<int>(candidates.size()))];
  const MapGameplayManager& town = MapGameplayManager::Instance();
  const std::shared_ptr<ZoneData> zone = town.GetGirlZone(*girl);

  // This has to come before ShowPopup, or it would hide the new popup as well.
  Popups().HideAll();
  const VisitGirlPopupInfo info{.Type = VisitGirlPopupType::VisitGirl,
                                .ZoneData = zone,
                                .Girls = town.GetGirlsAtZone(zone->ZoneInfo()->Id),
                                .SelectedGirl = girl};
  Popups().ShowPopup(UIpopupType::VisitGirlPopup, info, popupWeight + 1,
                     [] { Areas().Dialog.Show(std::nullopt); });
}

}  // namespace velmora
