/*
 * Sets up the popup that precedes a match and ends it in one of two ways. OnInit needs a selected
 * girl and zone; it fills in the title, slots and rewards, then subscribes to main data changes to
 * keep the two balances current. Both exits drop that subscription before they hand over to the
 * base popup, and they differ in what becomes of the chosen power-ups: starting keeps them,
 * closing resets them.
 */
#include "match3/popups/UIStartMatchPopup.h"

#include "core/data/GirlRecords.h"
#include "core/data/Session.h"
#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "match3/popups/MatchRewards.h"
#include "match3/popups/UIPowerUpElement.h"
#include "ui/shop/Payment.h"

namespace velmora {

void UIStartMatchPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("startButton", startButton);
  fields.Required("closeButton", closeButton);
  fields.Required("shadow", shadow);
  fields.Required("title", title);
  fields.Required("hardCurrencyValue", hardCurrencyValue);
  fields.Required("softCurrencyValue", softCurrencyValue);
  fields.Required("addDollarsButton", addDollarsButton);
  fields.Required("addCrystalsButton", addCrystalsButton);
  fields.Required("powerUps", powerUps);
  fields.Required("rewardTemplate", rewardTemplate);
  fields.Required("rewardsTransform", rewardsTransform);
}

void UIStartMatchPopup::OnInit() {
  const MatchGameMode mode = Data<StartMatchPopupData>().mode;
  isClosable = Data<StartMatchPopupData>().isClosable;
  // Both are dereferenced below for the title and the rewards. This exit calls the close handler
  // directly, not Close, so it cancels even a popup that the player may not close.
  if (!MainData().SelectedGirl() || !MainData().SelectedZone()) {
    MainLogger::Log(LogErrorType::NotCriticalError, "A match cannot start without a selected girl and zone");
    return OnCloseButtonClick();
  }
  closeButton->SetActive(isClosable);
  shadow->SetActive(isClosable);

  // Game and FirstGame take the plain date title; every other mode takes the super date one.
  const bool isDate = mode == MatchGameMode::Game || mode == MatchGameMode::FirstGame;
  const std::string name = Locale::Get(MainData().SelectedGirl()->Name);
  title->SetText(utf8::ToUpper(Locale::Get(isDate ? "date_with" : "super_date_with", name)));
  for (const Ref<UIPowerUpElement>& slot : powerUps) slot->Init(mode);
  ShowMatchRewards(*rewardsTransform, rewardTemplate, MainData().SelectedZone()->ZoneInfo()->ZoneRewards,
                   WithBerries::No);

  startButton->OnClick.Add(this, &UIStartMatchPopup::OnStartButtonClick);
  closeButton->OnClick.Add(this, &UIStartMatchPopup::OnCloseButtonClick);
  addDollarsButton->OnClick.Add(this, &UIStartMatchPopup::BuySoft);
  addCrystalsButton->OnClick.Add(this, &UIStartMatchPopup::BuyHard);
  MainData().OnMainDataChanged.Add(this, &UIStartMatchPopup::Refresh);
  Refresh();
}

// Covers the balances alone, as the slots listen to the same event for themselves.
void UIStartMatchPopup::Refresh() {
  hardCurrencyValue->SetText(ToText(MainData().HardCurrency()));
  softCurrencyValue->SetText(ToText(MainData().SoftCurrency()));
}

// Leaves the selected power-ups in the main data, where they outlive the popup.
void UIStartMatchPopup::OnStartButtonClick() {
  MainData().OnMainDataChanged.Remove(this);
  OnConfirm();
}

void UIStartMatchPopup::OnCloseButtonClick() {
  MainData().SetSelectedPowerUp(PowerUpType::None);
  MainData().OnMainDataChanged.Remove(this);
  OnCancel();
}

// Does nothing while the popup is not closable, which leaves starting the match as the way out.
void UIStartMatchPopup::Close() {
  if (isClosable) OnCloseButtonClick();
}

// Uses the slots' own shop weight, so the shop opens at the same depth from here as from a
// purchase in a slot.
void UIStartMatchPopup::BuySoft() { ShowShopPopup(MenuButtonType::Cash, UIPowerUpElement::SHOP_WEIGHT); }

void UIStartMatchPopup::BuyHard() { ShowShopPopup(MenuButtonType::Crystals, UIPowerUpElement::SHOP_WEIGHT); }

}  // namespace velmora
