/*
 * Shows what one super-date level of a girl requires, and takes payment for each requirement in
 * items or crystals. The chosen level goes into `selectedSuperGameLevel`, which the panel, its
 * rows and the photo then read, so it must be set before `GenerateItemsToUnlock` runs. A tap on a
 * row leads through `SendPayment` to the server, and a successful reply builds the panel again.
 */
#include "dialog/superdate/SuperGamePopups.h"

#include <algorithm>

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "server/NewServerManager.h"
#include "ui/shop/Payment.h"
#include "ui/shop/UIItemToUnlockElement.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

constexpr int SHOP_WEIGHT = 2;

}  // namespace

void UISuperGamePopupBase::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("titleText", titleText);
  fields.Required("closeButton", closeButton);
  fields.Required("mainPanel", mainPanel);
  fields.Required("infoPanel", infoPanel);
  fields.Required("photoImage", photoImage);
  fields.Required("itemsToUnlockContainer", itemsToUnlockContainer);
  fields.Required("startMatchButton", startMatchButton);
}

// Has to run before the rest of a derived `OnInit`, whose title and levels come from `girlInfo`,
// still null until this reads the argument.
void UISuperGamePopupBase::OnInit() {
  girlInfo = Data<std::shared_ptr<GirlStaticData>>();
  CancelOn(closeButton);
  ConfirmOn(startMatchButton);
  mainPanel->SetActive(true);
  infoPanel->SetActive(false);
}

std::string UISuperGamePopupBase::Title() const {
  return Locale::Get("super_date_with", Locale::Get(girlInfo->Name));
}

void UISuperGamePopupBase::OnSuperGameButtonClick(SuperDateLevel level) {
  selectedSuperGameLevel = std::move(level);
  if (selectedSuperGameLevel->IsOpen) return OnConfirm();
  GenerateItemsToUnlock();
}

void UISuperGamePopupBase::GenerateItemsToUnlock() {
  // The reply to a payment leads here too, and may come when the popup is already on its way out.
  if (GetNode().IsDoomed()) return;
  const SuperDateStaticData& level = *selectedSuperGameLevel;
  mainPanel->SetActive(false);
  if (const auto reward = FindById(StaticData::Data().Photos, level.PhotoId)) ShowPhoto(*reward);
  ShowRows();
  // `all_of` is true for an empty list, so a level without requirements can be started at once.
  // One requirement still locked keeps the button disabled.
  startMatchButton->SetInteractable(std::ranges::all_of(level.ItemsToUnlock, &ItemToUnlock::Unlocked));
  infoPanel->SetActive(true);
}

void UISuperGamePopupBase::ShowRows() {
  itemsToUnlockContainer->DestroyChildren();
  for (const std::shared_ptr<ItemToUnlock>& requirement : selectedSuperGameLevel->ItemsToUnlock) {
    Instantiate<UIItemToUnlockElementNew>(UIItemToUnlockElementNew::TEMPLATE, *itemsToUnlockContainer)
        ->Init(requirement, {this, &UISuperGamePopupBase::OnItemUnlockButtonClick},
               {this, &UISuperGamePopupBase::OnCrystallUnlockButtonClick});
  }
}

// Paying in items takes the full count: with 3 owned and 5 required, the tap does nothing.
void UISuperGamePopupBase::OnItemUnlockButtonClick(std::shared_ptr<ItemToUnlock> requirement) {
  const auto item = FindById(StaticData::Data().Items, requirement->ItemsId);
  if (!item || item->Count < requirement->Count || IsBeingPaid(*requirement)) return;
  SendPayment(requirement, false);
}

// Too few items are no obstacle here, since the price covers the missing ones. The lambda holds
// its own share of the requirement, so the record outlives this call.
void UISuperGamePopupBase::OnCrystallUnlockButtonClick(std::shared_ptr<ItemToUnlock> requirement) {
  if (!FindById(StaticData::Data().Items, requirement->ItemsId) || IsBeingPaid(*requirement)) return;
  const auto buy = [this, requirement] {
    PlaySound("buy");
    SendPayment(requirement, true);
  };
  PayOrOfferShop({.Price = MissingItemsPrice(*requirement),
                  .IsChargedByServer = true,
                  .ShopWeight = SHOP_WEIGHT,
                  .Buy = {this, buy}});
}

// The item is marked before the request leaves, so a second tap is refused from then on. Success
// and failure both clear the mark; otherwise the item would stay unpayable for as long as the
// popup lives.
void UISuperGamePopupBase::SendPayment(const std::shared_ptr<ItemToUnlock>& requirement, bool isForce) {
  const int item = requirement->ItemsId;
  itemsBeingPaid.insert(item);
  OnPaying(*requirement);
  const auto onPaid = [this, item] {
    itemsBeingPaid.erase(item);
    GenerateItemsToUnlock();
  };
  Server()
      .OpenGirlSuperGame(girlInfo->Id, requirement, isForce, {this, onPaid})
      .OnFailure(this, [this, item] { itemsBeingPaid.erase(item); });
}

void UISuperGamePopup::Describe(Fields& fields) {
  UISuperGamePopupBase::Describe(fields);
  fields.Required("levelsContainer", levelsContainer);
  fields.Required("blurImage", blurImage);
}

void UISuperGamePopup::OnInit() {
  UISuperGamePopupBase::OnInit();
  GenerateSuperGameItems();
  titleText->SetText(utf8::ToUpper(Title()));
}

void UISuperGamePopup::GenerateSuperGameItems() {
  // Sorts a copy of the list, so the girl's shared record keeps its own order.
  Records<SuperDateStaticData> levels = girlInfo->SuperDateData;
  std::ranges::stable_sort(levels, {}, &SuperDateStaticData::Level);
  for (const SuperDateLevel& level : levels) {
    Instantiate<UISuperGameLevel>(UISuperGameLevel::TEMPLATE, *levelsContainer)
        ->Init(*girlInfo, level, {this, &UISuperGamePopup::OnSuperGameButtonClick});
  }
}

// The reward is ignored: the picture comes from the girl and the level, and stays blurred until
// the level is open.
void UISuperGamePopup::ShowPhoto(const PhotoStaticData&) {
  photoImage->SetSprite(SuperDateImage(*girlInfo, *selectedSuperGameLevel));
  blurImage->SetActive(!selectedSuperGameLevel->IsOpen);
}

void UISuperGamePopupNew::OnInit() {
  UISuperGamePopupBase::OnInit();
  SetCheckedText(*titleText, Title());
  const auto find = [this](int level) {
    return FindBy(girlInfo->SuperDateData, &SuperDateStaticData::Level, level);
  };
  // With `CurrentSuperDate` at 2 this looks for level 3, and falls back to level 2 when there is
  // no third.
  selectedSuperGameLevel = find(girlInfo->CurrentSuperDate + 1);
  if (!selectedSuperGameLevel) selectedSuperGameLevel = find(girlInfo->CurrentSuperDate);
  // Without a level the main panel stays, which says that there is none.
  if (selectedSuperGameLevel) GenerateItemsToUnlock();
}

void UISuperGamePopupNew::ShowPhoto(const PhotoStaticData& reward) { photoImage->SetSprite(reward.Icon()); }

}  // namespace velmora
