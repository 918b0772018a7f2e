/*
 * Presents a zone in one of several faces, chosen by the type in the popup's argument. `OnInit`
 * reads that argument first, and then `SetUpPanels` switches the groups of nodes and runs the one
 * setup that fits. In the visiting face the arrows move `currentGirlindex` through `girls`, and
 * the visit button acts on the girl it points to. `SetUpGirlData` serves both the visiting and the
 * locked face, each with its own anchor.
 */
#include "dialog/visit/UIVisitGirlPopup.h"

#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizedText.h"
#include "core/log/MainLogger.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "core/widgets/RewardElement.h"
#include "engine/base/Random.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/figure/UIGirl.h"
#include "ui/shop/EnergyRefill.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

constexpr int GREETING_COUNT = 10;
constexpr float FIGURE_SCALE = 0.75f;
constexpr int ENERGY_OFFER_WEIGHT = 2;

/// Shows a row of hearts or stars with the first `count` filled, or hides it.
void ShowMarks(const std::vector<Ref<Image>>& marks, bool isShown, int count, const char* full,
               const char* empty) {
  // The row is hidden through the parent of its marks, so `marks` must not be empty. With a count
  // of 2 in a row of 3, the sprites are full, full, empty.
  marks.front()->GetNode().Parent()->SetActive(isShown);
  for (int index = 0; const Ref<Image>& mark : marks)
    mark->SetSprite(SpriteById(index++ < count ? full : empty));
}

/// A first meeting ends in a date, so it needs the energy for one.
bool HasEnergyToVisit(const GirlStaticData& girl) {
  // One of the three is enough. The visit is refused when the energy is below the cost, her first
  // dialog is unfinished and the tutorial is complete.
  return StaticData::Data().Profile.CurrentEnergy >= StaticConsts::MATCH_ENERGY_COST ||
         girl.IsFirstDialogFinished || !Areas().Tutorial.IsTutorialFullComplete();
}

}  // namespace

void UIVisitGirlPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("title", mainTitle);
  fields.Required("zoneImage", zoneImage);
  fields.Required("invisibleButton", invisibleButton);
  // Its name has a blank, which a template's reference cannot hold.
  const Ref<Node> mainButton = GetNode().Find(MAIN_BUTTON_NAME);
  if (!mainButton) fields.Fail("the main button is missing");
  visitButton = mainButton->Get<Button>();
  mainButtonText = mainButton->GetBelow<Text>();

  fields.Required("visitGirlPanels", visitGirlPanels);
  fields.Required("visitAnchor", visitAnchor);
  fields.Required("girlName", girlName);
  fields.Required("girlReplicaText", girlReplicaText);
  fields.Required("hearts", hearts);
  fields.Required("stars", stars);
  fields.Required("arrowLeft", arrowleft);
  fields.Required("arrowRight", arrowRight);

  fields.Required("unlockZonePanels", unlockZonePanels);
  fields.Required("unlockAnchor", unlockAnchor);
  fields.Required("figureSpacing", figureSpacing);
  fields.Required("unlockZoneText", unlockZoneText);
  fields.Required("conditions", conditions);
  fields.Required("conditionTemplate", conditionTemplate);

  fields.Required("noGirlPanel", noGirlPanel);
  fields.Required("noGirlText", noGirlText);
  fields.Required("rewardsPanel", rewardsPanel);
  fields.Required("rewards", rewards);
  fields.Required("rewardTemplate", rewardTemplate);
}

void UIVisitGirlPopup::OnInit() {
  info = Data<VisitGirlPopupInfo>();
  const ZoneStaticData& zone = *info.ZoneData->ZoneInfo();
  mainTitle->SetText(utf8::ToUpper(Locale::Get(zone.TitleKey)));
  zoneImage->SetSprite(SpriteById(Format("zone_{0}_popup_image", static_cast<int>(zone.Id))));

  CancelOn(closeButton);
  CancelOn(shadowButton);
  arrowleft->OnClick.Add(this, [this] { ShowGirlAt(currentGirlindex - 1); });
  arrowRight->OnClick.Add(this, [this] { ShowGirlAt(currentGirlindex + 1); });
  invisibleButton->SetActive(false);

  for (const ZoneReward& reward : zone.ZoneRewards) {
    Instantiate<RewardElement>(rewardTemplate, *rewards)->Init(reward);
  }
  SetUpPanels();
}

// Her greeting is cut off before the popup goes, so that it does not play on over the screen
// behind.
void UIVisitGirlPopup::OnCancel() {
  SoundManager::Instance().StopReplica();
  UIBasePopup::OnCancel();
}

// Each type sets exactly one of the three flags. The rewards belong to both the visit and the
// refusals, so their panel follows two of them.
void UIVisitGirlPopup::SetUpPanels() {
  using enum VisitGirlPopupType;
  const bool isVisit = info.Type == VisitGirl;
  const bool isRefusal = info.Type == DayTimeLocked || info.Type == NoGirlsAvaliable;
  const bool isLocked = info.Type == Locked || info.Type == AvailableSoon;
  for (const Ref<Node>& panel : visitGirlPanels) panel->SetActive(isVisit);
  for (const Ref<Node>& panel : unlockZonePanels) panel->SetActive(isLocked);
  noGirlPanel->SetActive(isRefusal);
  rewardsPanel->SetActive(isVisit || isRefusal);

  switch (info.Type) {
    case VisitGirl: return SetupVisitGirl();
    case Locked: return SetupZoneLocked();
    case DayTimeLocked: return SetupRefusal("location_day_time_locked");
    case NoGirlsAvaliable: return SetupRefusal("no_girls_in_zone");
    case AvailableSoon: return SetupAvailableSoon();
  }
}

void UIVisitGirlPopup::SetMainLabel(const char* key) {
  mainButtonText->SetText(utf8::ToUpper(Locale::Get(key)));
}

void UIVisitGirlPopup::SetupRefusal(const char* textKey) {
  SetMainLabel("ok_button");
  SetCheckedText(*noGirlText, Locale::Get(textKey));
  CancelOn(visitButton);
}

void UIVisitGirlPopup::SetupVisitGirl() {
  SetMainLabel("visit_button");
  girls = info.Girls;
  // The selected girl goes to the front, and is erased first so that she is not listed twice: 4,
  // 7, 9 with 7 selected becomes 7, 4, 9. If she was not in the list, she is added.
  if (info.SelectedGirl) {
    std::erase(girls, info.SelectedGirl->Id);
    girls.insert(girls.begin(), info.SelectedGirl->Id);
  }
  ShowGirlAt(0);
  visitButton->OnClick.Add(this, &UIVisitGirlPopup::OnVisitButtonClick);
}

// The arrows hide at the ends, which keeps their steps within the list. For an empty list the
// signed size makes the second test 0 < -1, so both arrows hide and `ChosenGirl` returns null.
void UIVisitGirlPopup::ShowGirlAt(int index) {
  currentGirlindex = index;
  arrowleft->SetActive(index > 0);
  arrowRight->SetActive(index < std::ssize(girls) - 1);
  SetUpGirlData(ChosenGirl(), *visitAnchor);
}

std::shared_ptr<GirlStaticData> UIVisitGirlPopup::ChosenGirl() const {
  return girls.empty() ? nullptr : FindById(StaticData::Data().Girls, girls.at(currentGirlindex));
}

void UIVisitGirlPopup::SetUpGirlData(const std::shared_ptr<GirlStaticData>& girl, Node& anchor) {
  anchor.DestroyChildren();
  // The anchor is already cleared, so without a girl it stays empty, while the name and texts keep
  // what they had.
  if (!girl) return;

  // One key serves both the text and the voice, so what is read matches what is heard.
  const std::string greeting =
      Format("visit_girl_{0}_replica_{1}", girl->Id, Random().Range(0, GREETING_COUNT));
  SetCheckedText(*girlReplicaText, Locale::Get(greeting));
  SoundManager::Instance().StopReplica();
  SoundManager::Instance().PlayReplica(greeting, girl->State == GirlState::Locked ? nullptr : girl, true);

  AddFigure(girl, anchor, 0);
  girlName->SetLocalizationKey(girl->Name);
  ShowProgress(*girl);
}

Ref<Node> UIVisitGirlPopup::AddFigure(const std::shared_ptr<GirlStaticData>& girl, Node& anchor, int layer) {
  // Her base content may not be loaded yet. The empty result then means no figure, and the rest of
  // the popup still fills in.
  if (!AssetBundleManager::Instance().IsGirlBaseConetntLoaded(girl->Id)) return {};
  const Ref<UIGirl> figure = CreateGirlFigure(anchor, {.ScaleModifier = FIGURE_SCALE,
                                                       .Girl = girl,
                                                       .SortingOrder = GirlOrder() + layer,
                                                       .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                                       .Outfit = girl->WornOutfitType()});
  return figure ? &figure->GetNode() : nullptr;
}

void UIVisitGirlPopup::ShowProgress(const GirlStaticData& girl) {
  using namespace StaticConsts;
  // Hearts count dates until the maximum is reached, and then stars count super dates. At 2 of 3
  // dates two hearts are filled; at 3 of 3 the hearts give way to the stars.
  const bool isDating = girl.CurrentDate < girl.MaxDateCount;
  ShowMarks(hearts, isDating, girl.CurrentDate, HEART_FULL, HEART_EMPTY);
  ShowMarks(stars, !isDating, girl.CurrentSuperDate, STAR_FULL_DIALOG, STAR_EMPTY_DIALOG);
}

void UIVisitGirlPopup::OnVisitButtonClick() {
  // Returns before the selection is stored, so the earlier girl and zone remain selected.
  if (info.ZoneData->ZoneInfo()->Id == ZoneType::Mall) {
    MainLogger::Log(LogErrorType::NotCriticalError,
                    "In some reason visit button was pressed on Mall! Check me!");
    return;
  }
  const std::shared_ptr<GirlStaticData> girl = ChosenGirl();
  // Stored ahead of the checks below, so the selection holds even when the visit is then refused.
  MainData().SetSelectedGirl(girl);
  MainData().SetSelectedZone(info.ZoneData);
  if (!girl) return;

  // Availability is tested before energy, so a sleeping girl does not lead to an offer of energy.
  // `OnConfirm` is reached when she is available, the energy suffices and her figure is ready.
  if (girl->State == GirlState::NotAvaliable) {
    Tooltips().ShowFloatingTooltip(Locale::Get("sleeping_girl_tooltip", Locale::Get(girl->Name)));
  } else if (!HasEnergyToVisit(*girl)) {
    OfferEnergyRefill({.Weight = ENERGY_OFFER_WEIGHT, .ShopWeight = ENERGY_OFFER_WEIGHT});
    Tooltips().ShowFloatingTooltip(Locale::Get("tired_tooltip"));
  } else if (IsFigureReady(*girl)) {
    OnConfirm();
  }
}

}  // namespace velmora
