#include "girls/newgirl/UINewGirlPopup.h"

#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "dialog/screen/UIDialogController.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/hub/UIMainMenuController.h"
#include "girls/figure/UIGirl.h"
#include "map/town/MapGameplayManager.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/EnergyRefill.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

constexpr float FIGURE_SCALE = 0.75f;

}  // namespace

void UINewGirlPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("zoneBackground", zoneBackground);
  fields.Required("girlName", girlName);
  fields.Required("description", description);
  fields.Required("girl", girlTransform);
  fields.Required("visitButton", visitButton);
}

void UINewGirlPopup::OnInit() {
  girlData = Data<std::shared_ptr<GirlStaticData>>();
  if (const auto home = FindById(StaticData::Data().Zones, girlData->DefaultZone)) {
    zoneBackground->SetSprite(home->BackgroundResId);
  }
  girlName->SetText(Locale::Get(girlData->Name));
  SetCheckedText(*description, Locale::Get(Format("girl_{0}_description", girlData->Id)));
  ShowFigure();
  CancelOn(closeButton);
  ConfirmOn(visitButton);
}

void UINewGirlPopup::ShowFigure() {
  PresentGirl(*girlTransform, {.ScaleModifier = FIGURE_SCALE,
                               .Girl = girlData,
                               .SortingOrder = GirlOrder(),
                               .MaskInteraction = MaskInteraction::VisibleInsideMask,
                               .Outfit = OutfitType::Standart});
}

void UINewGirlPopup::OnConfirm() {
  if (MainData().EnergyCount() < StaticConsts::MATCH_ENERGY_COST) {
    OfferEnergyRefill({.Weight = ABOVE_OPEN_POPUPS,
                       .ShopWeight = ABOVE_OPEN_POPUPS,
                       .OnRefilled = {this, &UINewGirlPopup::Visit}});
  } else {
    Visit();
  }
}

void UINewGirlPopup::Visit() {
  // Also after a refill: her room cannot be shown without her figure. The popup stays for another try.
  if (!IsFigureReady(*girlData)) return;
  // Of several new girls, an earlier one may have been visited already, and an open window keeps its girl.
  UIManager::Instance().HideWindow<UIDialogController>();

  MapGameplayManager& map = MapGameplayManager::Instance();
  // The map places nobody in a closed zone, but the dialog screen needs one all the same.
  const std::shared_ptr<ZoneData> zone = map.FindGirlInZone(girlData->Id);
  MainData().SetSelectedGirl(girlData);
  MainData().SetSelectedZone(zone ? zone : map.GetGirlZone(*girlData));

  UIManager::Instance().HideWindow<UIMainMenuController>();
  UIManager::Instance().ShowWindow<UIDialogController>();
  UIBasePopup::OnConfirm();
}

}  // namespace velmora
