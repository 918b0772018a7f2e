// The controls of the dialog screen, with which the player spends energy on a girl.
#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "dialog/screen/DialogButtons.h"
#include "dialog/screen/TalkRules.h"
#include "dialog/screen/UIDialogWindow.h"
#include "engine/base/Random.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "events/ads/AdsOfferPopupInfo.h"
#include "girls/menu/UIGirlMenuController.h"
#include "girls/outfits/UIOutfitController.h"
#include "match3/popups/MatchPopupInfos.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/EnergyRefill.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

/// She steps out for this long before a talk.
constexpr float TALK_DELAY = 0.3f;
constexpr int ENERGY_SHOP_WEIGHT = 2;

bool HasEnergyForMatch() { return MainData().EnergyCount() >= StaticConsts::MATCH_ENERGY_COST; }
bool IsTired(const GirlStaticData& girl) { return girl.State == GirlState::Tired; }
// Zero or less means that the super date is open. If the maximum were 5, a girl at date 3 would
// have 2 to go.
int DatesUntilSuperDate(const GirlStaticData& girl) {
  return StaticConsts::MAX_DATE_LEVEL - girl.CurrentDate;
}

void ShowTiredTooltip() { Tooltips().ShowFloatingTooltip(Locale::Get("tired_tooltip")); }

void OfferEnergyForMatch() {
  OfferEnergyRefill({.ShopWeight = ENERGY_SHOP_WEIGHT});
  ShowTiredTooltip();
}

}  // namespace

// Wraps a handler so that it is ignored once `isExiting` is set. The flag is read at the tap, not
// when the button is set up.
Callback<> UIDialogWindow::Tap(void (UIDialogWindow::*handler)()) {
  return {this, [this, handler] {
            if (!isExiting) (this->*handler)();
          }};
}

void UIDialogWindow::InitializeButtons() {
  // An inactive button still takes taps: its second handler tells the player why it cannot be
  // used.
  dateButton->Initialize(Tap(&UIDialogWindow::OnDateActiveClick), Tap(&UIDialogWindow::OnDateInactiveClick));
  superDateButton->Initialize(Tap(&UIDialogWindow::OnSuperDateActiveClick),
                              Tap(&UIDialogWindow::OnSuperDateInactiveClick));
  talkButton->Init(Tap(&UIDialogWindow::OnTalkActiveClick), Tap(&UIDialogWindow::OnTalkInactiveClick));
  refillGirlEnergy->Init(Tap(&UIDialogWindow::OnRefillGirlEnergyClick));
  outfitButton->OnClick.Add(Tap(&UIDialogWindow::OnOutfitButtonClick));
  menuButton->OnClick.Add(Tap(&UIDialogWindow::OnMenuButtonClick));
  // Not wrapped in `Tap`, since its handler tests `isExiting` itself along with other conditions.
  backButton->OnClick.Add(this, &UIDialogWindow::OnBackButtonClick);
}

void UIDialogWindow::UpdateButtonsState() {
  // A scene that is started by its key picks its girl itself.
  if (!MainData().SelectedGirl()) return;
  const GirlStaticData& girl = Girl();
  const bool isSuperDateOpen = DatesUntilSuperDate(girl) <= 0;
  // A talk costs energy on both sides, so the player and the girl must each have some left.
  talkButton->SetActive(MainData().EnergyCount() > 0 && girl.CurrentEnergy > 0);
  dateButton->Refresh({.IsGirlTired = IsTired(girl), .HasEnoughEnergy = HasEnergyForMatch()});
  superDateButton->Refresh({.IsSuperdateEnabled = isSuperDateOpen,
                            .HasEnoughEnergy = HasEnergyForMatch(),
                            .IsGirlTired = IsTired(girl)});
  // The lock is only ever taken away here; nothing in this method puts it back.
  if (isSuperDateOpen) superdateLock->SetActive(false);
  refillGirlEnergy->SetActive(girl.CurrentEnergy <= 0);
  outfitButton->SetActive(AssetBundleManager::Instance().IsGirlFullLoaded(girl.Id) && HasOutfitChoice(girl));
}

void UIDialogWindow::Refresh() {
  UpdateButtonsState();
  energyText->SetText(Format("{0}/{1}", MainData().EnergyCount(), StaticData::Data().Consts.MaxEnergyCount));
  if (const auto girl = MainData().SelectedGirl()) {
    fatigueText->SetText(Format("{0}/{1}", girl->CurrentEnergy, girl->MaxEnergy));
  }
}

void UIDialogWindow::OnTalkActiveClick() {
  GirlStaticData& girl = Girl();
  // Checked before anything is spent, so a girl without dialogs costs the player no energy.
  if (girl.Dialogs.empty()) {
    return MainLogger::LogFormat(LogErrorType::CriticalError, "Dialogs not found for girl {0}", girl.Id);
  }
  income = 0;
  // Both counters drop at once on the client, while the server hears of the talk only in
  // `StartRandomTalk`.
  girl.CurrentEnergy -= StaticConsts::DIALOG_ENERGY_COST;
  MainData().SetEnergyCount(MainData().EnergyCount() - StaticConsts::DIALOG_ENERGY_COST);
  Tooltips().ShowIncomeTooltip(Format("-{0}", StaticConsts::DIALOG_ENERGY_COST), SpriteById("fatigue_icon"));
  ClearForDialog();
  // Keeps the back button from leaving while the figure hides. `StartRandomTalk`, which runs when
  // the hiding is done, clears it.
  isTalkStarting = true;
  figure->Hide(TALK_DELAY, {this, &UIDialogWindow::StartRandomTalk});
}

void UIDialogWindow::StartRandomTalk() {
  isTalkStarting = false;
  // Needs at least one dialog, which `OnTalkActiveClick` has made sure of.
  const int firstStage = Random().Pick(Girl().Dialogs);
  figure->ClearTracks();
  Dialogs().StartDialog(firstStage);
  Server().StartDialog(Girl().Id);
}

void UIDialogWindow::OnTalkInactiveClick() {
  if (MainData().EnergyCount() <= 0) {
    OfferEnergyRefill({.ShopWeight = ENERGY_SHOP_WEIGHT, .OnAccepted = [] { ShowTiredTooltip(); }});
  }
  // Deliberately not an `else`: when both the player and the girl are out of energy, both offers
  // are made.
  if (Girl().CurrentEnergy <= 0) {
    ReactTired();
    OnRefillGirlEnergyClick();
  }
}

void UIDialogWindow::OnRefillGirlEnergyClick() {
  Popups().ShowPopup(UIpopupType::AdsOfferPopup,
                     AdsOfferPopupInfo{.TitleKey = "attention_title",
                                       .Type = AdsOfferPopupType::RefillGirlEnergy,
                                       .SelectedGirl = MainData().SelectedGirl(),
                                       .callback = {this, &UIDialogWindow::RefillGirlEnergy}});
}

void UIDialogWindow::RefillGirlEnergy(bool isAds) {
  // She may have rested while the offer was open; then there is nothing to pay for.
  if (Girl().CurrentEnergy > 0) return;
  // Takes the girl's id now, so a purchase that completes later still refills her even if another
  // girl has been selected meanwhile.
  const auto refill = [girlId = Girl().Id, isAds] { Server().RefillGirlEnergy(girlId, isAds); };
  // An ad pays for the refill by itself. Otherwise the same request is handed on as the `Buy` step
  // of a soft currency payment.
  if (isAds) return refill();
  PayOrOfferShop({.Currency = CurrencyType::Soft,
                  .Price = StaticConsts::REFILL_GIRL_ENERGY_PRICE,
                  .IsChargedByServer = true,
                  .Buy = {this, refill}});
}

void UIDialogWindow::OnDateActiveClick() { OfferMatch(MatchGameMode::Game); }

void UIDialogWindow::OnDateInactiveClick() {
  // Her tiredness comes before missing energy, but is considered only once the tutorial is
  // complete. Until then the check falls through to the player's energy.
  if (IsTired(Girl()) && Areas().Tutorial.IsTutorialFullComplete()) return ReactTired();
  if (!HasEnergyForMatch()) return OfferEnergyForMatch();
  MainLogger::Log(LogErrorType::NotCriticalError,
                  "Unexpected behaviour! Date button was inactive by incorrect reason!");
}

void UIDialogWindow::OnSuperDateActiveClick() {
  Popups().ShowPopup(UIpopupType::SuperGamePopup, MainData().SelectedGirl(), 1,
                     {this, [this] { OfferMatch(MatchGameMode::SuperGame); }});
}

void UIDialogWindow::OnSuperDateInactiveClick() {
  // The reasons are tried from the most lasting to the least: a locked super date is explained
  // first, even if she is also tired or energy is short.
  if (const int datesLeft = DatesUntilSuperDate(Girl()); datesLeft > 0) {
    Tooltips().ShowFloatingTooltip(Locale::Get("super_date_locked", datesLeft));
  } else if (IsTired(Girl())) {
    ReactTired();
  } else if (!HasEnergyForMatch()) {
    OfferEnergyForMatch();
  }
}

void UIDialogWindow::OfferMatch(MatchGameMode mode) {
  // Runs only as the popup's callback, so until then neither the mode nor the input changes.
  // `matchMode` is set before the parting line because `SayPartingLine` is not passed the mode.
  const auto setOff = [this, mode] {
    matchMode = mode;
    BlockInputWhileReplica();
    SayPartingLine(ReplicType::Match);
  };
  Popups().ShowPopup(UIpopupType::StartMatchPopup, StartMatchPopupData{mode, true}, 1, {this, setOff});
}

void UIDialogWindow::ReactTired() {
  PlayTalkingOnce();
  // The result is ignored: a girl without a line of this kind just plays the talking animation.
  Dialogs().ShowRandomReplic(ReplicType::Tired);
}

void UIDialogWindow::OnMenuButtonClick() {
  UIManager::Instance().HideAllWindows();
  UIManager::Instance().ShowWindow<UIGirlMenuController>();
}

// Other windows are not hidden first, unlike for the menu.
void UIDialogWindow::OnOutfitButtonClick() { UIManager::Instance().ShowWindow<UIOutfitController>(); }

void UIDialogWindow::OnBackButtonClick() {
  // Leaving is refused when it has already begun, while the figure is hiding before a talk, and
  // during the talk itself.
  if (isExiting || isTalkStarting || IsDialogInProgress) return;
  // From here on every button wrapped by `Tap` is dead, so nothing new can start while she says
  // goodbye.
  isExiting = true;
  // For girl 7 this is "girl_7_sad". It is put together before the parting line, so it does not
  // depend on which girl is selected after that call.
  const std::string sigh = Format("girl_{0}_sad", Girl().Id);
  SayPartingLine(ReplicType::End);
  SoundManager::Instance().PlaySound(sigh, false, false);
}

}  // namespace velmora
