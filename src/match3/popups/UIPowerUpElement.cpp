/*
 * Runs one slot in which a power-up is chosen for a match, or bought when the player owns none.
 * Init binds the slot to its item and wires both buttons to one tap handler, which either toggles
 * the choice or goes through payment to Buy, and Buy ends with the same toggle. The choice is held
 * as bits in the main data, which the slots share, so each slot reads its own bit back from there
 * when Refresh runs.
 */
#include "match3/popups/UIPowerUpElement.h"

#include "core/data/Session.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "match3/flow/MatchRules.h"
#include "server/NewServerManager.h"
#include "ui/shop/Payment.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/tooltips/UITooltip.h"
#include "ui/widgets/UIMultyStateButton.h"

namespace velmora {
namespace {

/// The cash that the advert's power-up costs while there are no adverts.
constexpr int ADS_POWER_UP_PRICE = 50;

}  // namespace

void UIPowerUpElement::Describe(Fields& fields) {
  fields.Required("powerUpType", powerUpType);
  fields.Required("icon", icon);
  fields.Required("countBadge", countBadge);
  fields.Required("count", count);
  fields.Required("activeCell", activeCell);
  fields.Required("usedSprite", usedSprite);
  fields.Required("buyItemButton", buyItemButton);
  fields.Required("useButton", useButton);
  fields.Required("tooltipButton", tooltipButton);
  fields.Optional("lockSprite", lockSprite);
}

void UIPowerUpElement::Init(MatchGameMode gameMode) {
  const StaticData& data = StaticData::Data();
  mode = gameMode;
  // With no item found, nothing below is wired, and Refresh stops at the same null check.
  info = FindBy(data.Items, &ItemStaticData::PowerUpType, powerUpType);
  if (!info) return;
  // The price is written into the item record, not the slot, and before the buy button is set up,
  // because the button, the tap handler and Buy all read it from there.
  if (!data.Consts.IsShowAds && powerUpType == PowerUpType::AdsPowerUp) {
    info->Cost = ADS_POWER_UP_PRICE;
    info->CostCurrencyType = CurrencyType::Soft;
  }

  buyItemButton->Init({.Value = info->Cost,
                       .Currency = info->CostCurrencyType,
                       .Callback = {this, &UIPowerUpElement::OnBuyItemButtonClick}});
  // Both buttons share a handler because it looks at the count at the moment of the tap, so it
  // need not know which of the two was showing.
  useButton->OnClick.Replace(this, &UIPowerUpElement::OnBuyItemButtonClick);
  icon->SetSprite(SpriteById(info->IconResourceId));
  if (const auto flirt = data.GetUserSkill(UserSkillType::Flirt)) {
    tooltipButton->SetTooltipId(info->TitleKey + "_tooltip_mod", {PowerUpPoints(*info, *flirt)});
  }
  if (lockSprite) lockSprite->SetActive(!IsPowerUpUsable(*info, mode));
  Refresh();
}

// An enable that comes before Init is harmless, since Refresh does nothing while there is no item.
void UIPowerUpElement::OnEnable() {
  MainData().OnMainDataChanged.Replace(this, &UIPowerUpElement::Refresh);
  Refresh();
}

void UIPowerUpElement::OnDisable() { MainData().OnMainDataChanged.Remove(this); }

void UIPowerUpElement::Refresh() {
  if (!info) return;
  const bool isOwned = info->Count > 0;
  count->SetText(ToText(info->Count));
  countBadge->SetActive(isOwned);
  useButton->SetActive(isOwned);
  buyItemButton->SetActive(!isOwned);
  activeCell->SetActive(IsChosen());
  usedSprite->SetActive(IsChosen());
}

bool UIPowerUpElement::IsChosen() const {
  // Compares with the whole type, not with zero: with 6 selected, a slot of type 2 gives 6 & 2 = 2
  // and is chosen, while one of type 1 gives 0 and is not.
  return (MainData().SelectedPowerUp() & powerUpType) == powerUpType;
}

// Reads the item without a null check, so it may be called only once Init has found one; the
// button callbacks meet this because they are wired after that.
bool UIPowerUpElement::CheckUsable() const {
  if (IsPowerUpUsable(*info, mode)) return true;
  Tooltips().ShowFloatingTooltip(Locale::Get("avaliable_not_in_super_date"));
  return false;
}

void UIPowerUpElement::OnBuyItemButtonClick() {
  if (!CheckUsable()) return;
  if (info->Count > 0) return OnPowerUpActivateButtonClick();
  if (info->CostCurrencyType == CurrencyType::Ads) return;
  PayOrOfferShop({.Currency = info->CostCurrencyType,
                  .Price = info->Cost,
                  .IsHalvedByPromo = true,
                  .ShopWeight = SHOP_WEIGHT,
                  .Buy = {this, &UIPowerUpElement::Buy}});
}

void UIPowerUpElement::OnPowerUpActivateButtonClick() {
  if (!CheckUsable()) return;
  // Exclusive or flips this slot's bit and leaves the other choices alone: 6 ^ 2 gives 4, and a
  // second tap gives 4 ^ 2 = 6 again.
  const int toggled = static_cast<int>(MainData().SelectedPowerUp()) ^ static_cast<int>(powerUpType);
  MainData().SetSelectedPowerUp(static_cast<PowerUpType>(toggled));
}

// The price comes from the payment step, which is told that a promo may halve it, so the tooltip,
// the deduction and the report use it and not the item's Cost.
void UIPowerUpElement::Buy(int price) {
  const CurrencyType currency = info->CostCurrencyType;
  PlaySound("buy");
  Tooltips().ShowIncomeTooltip(ToText(-price), SpriteById(CurrencyIconId(currency)));
  // Kept in a named local so that it lasts until the method returns, across the count change, the
  // deduction and the choice.
  const auto hold = Server().HoldQuestGoalsUntil(Server().PurchaseItem(info->Id, 1));
  StaticDataExtensions::ChangeItemCount(StaticData::Data(), info->Id, 1);
  Deduct(currency, price);
  OnPowerUpActivateButtonClick();
  ReportSpending(currency, price);
}

}  // namespace velmora
