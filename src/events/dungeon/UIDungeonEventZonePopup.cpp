/*
 * Shows a zone's levels as cards and carries out the player's choice. A click stores the running
 * event and the level in the current match, then confirms for an unlocked level or turns to the
 * parts panel for a locked one. Payments in items and in crystals both pass through PayablePartId
 * and SendUnlock, and the panel is rebuilt after each request and answer. `selectedLevel` must be
 * set before that panel is built, and `pendingParts` keeps a part from being sent twice while its
 * answer is awaited.
 */
#include "events/dungeon/UIDungeonEventZonePopup.h"

#include <algorithm>

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/EnumName.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/dungeon/UiDungeonLevel.h"
#include "server/NewServerManager.h"
#include "ui/shop/Payment.h"
#include "ui/shop/UIItemToUnlockElement.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr int SHOP_WEIGHT = 2;

}  // namespace

void UIDungeonEventZonePopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("title", titleText);
  fields.Required("mainPanel", mainPanel);
  fields.Required("infoPanel", infoPanel);
  fields.Required("levels", dungeonEventLevelsContainer);
  fields.Required("levelTemplate", levelTemplate);
  fields.Required("parts", itemsToUnlockContainer);
  fields.Required("photo", photoImage);
  fields.Required("mist", blurImage);
  fields.Required("startMatchButton", startMatchButton);
}

void UIDungeonEventZonePopup::OnInit() {
  // A copy, so the sorting below leaves the popup's own data in its order.
  DungeonLevels levels = Data<DungeonEventPopupInfo>().Levels;
  // The levels share one zone, so the first one names it. An empty list would make at() throw.
  const std::string zone = utf8::ToLower(EnumName(levels.at(0)->Zone));
  titleText->SetText(utf8::ToUpper(Locale::Get(Format("dungeon_event_zone_{0}", zone))));

  // Stable, so levels with an equal ZoneOrder keep the order in which they came.
  std::ranges::stable_sort(levels, {}, &DungeonEventLevel::ZoneOrder);
  for (const auto& level : levels) {
    Instantiate<UiDungeonLevel>(levelTemplate, *dungeonEventLevelsContainer)
        ->Init(level, {this, &UIDungeonEventZonePopup::OnClick});
  }
  mainPanel->SetActive(true);
  infoPanel->SetActive(false);
  CancelOn(closeButton);
  ConfirmOn(startMatchButton);
}

void UIDungeonEventZonePopup::OnClick(std::shared_ptr<DungeonEventLevel> level) {
  const auto event = RunningDungeonEvent();
  if (!event) {
    // The isle has closed behind the popup: say so, rather than let the card look broken.
    Tooltips().ShowFloatingTooltip(Locale::Get("dungeon_event_over"));
    return OnCancel();
  }
  // Stored before any confirmation, because the callback that starts the match reads the level
  // from here.
  CurrentMatch().CurrentDungeonEvent = event;
  CurrentMatch().CurrentDungeonLevel = level;
  selectedLevel = level;

  // A level in another state is stored but leads nowhere.
  if (level->State == DungeonLevelState::Unlocked) {
    OnConfirm();
  } else if (level->State == DungeonLevelState::Locked) {
    GenerateItemsToUnlock();
  }
}

// Runs on the first click on a locked level and again around each payment, so it rebuilds the
// whole list from the level's conditions.
void UIDungeonEventZonePopup::GenerateItemsToUnlock() {
  mainPanel->SetActive(false);
  infoPanel->SetActive(true);
  if (!selectedLevel->Image.empty()) {
    photoImage->SetSprite(SpriteById(selectedLevel->Image));
    blurImage->SetActive(selectedLevel->State == DungeonLevelState::NotAvaliable ||
                         selectedLevel->State == DungeonLevelState::Locked);
  }

  itemsToUnlockContainer->DestroyChildren();
  // One unpaid part is enough to disable the start button: paid, unpaid, paid gives false. A level
  // without conditions leaves it enabled.
  bool isAllUnlocked = true;
  for (const auto& [id, condition] : selectedLevel->UnlockConditions) {
    // The element gets a snapshot of the condition. Before a payment, PayablePartId therefore
    // looks at the live condition again.
    const ItemToUnlock part{
        .ItemsId = condition->Parameter, .Count = condition->Count, .Unlocked = condition->IsUnlocked};
    Instantiate<UIItemToUnlockElementNew>(UIItemToUnlockElementNew::TEMPLATE, *itemsToUnlockContainer)
        ->Init(std::make_shared<ItemToUnlock>(part), {this, &UIDungeonEventZonePopup::UnlockWithItems},
               {this, &UIDungeonEventZonePopup::UnlockWithCrystals});
    isAllUnlocked = isAllUnlocked && condition->IsUnlocked;
  }
  startMatchButton->SetInteractable(isAllUnlocked);
}

void UIDungeonEventZonePopup::UnlockWithItems(std::shared_ptr<ItemToUnlock> part) {
  const auto item = FindById(StaticData::Data().Items, part->ItemsId);
  const std::optional<int> partId = PayablePartId(*part);
  // The full count must be there: with 4 items of 5 nothing is sent, and the part is left to
  // crystals.
  if (item && item->Count >= part->Count && partId) SendUnlock(*partId, /*isForce=*/false);
}

void UIDungeonEventZonePopup::UnlockWithCrystals(std::shared_ptr<ItemToUnlock> part) {
  // An unknown item or a part that cannot be paid now stops here, before a price is worked out.
  // The part is checked again in `buy`, since time may pass in between.
  if (!FindById(StaticData::Data().Items, part->ItemsId) || !PayablePartId(*part)) return;
  const auto buy = [this, part] {
    // The event may have ended during a visit to the shop.
    const std::optional<int> partId = PayablePartId(*part);
    if (!partId) return;
    PlaySound("buy");
    SendUnlock(*partId, /*isForce=*/true);
  };
  PayOrOfferShop({.Price = MissingItemsPrice(*part),
                  .IsChargedByServer = true,
                  .ShopWeight = SHOP_WEIGHT,
                  .Buy = {this, buy}});
}

std::optional<int> UIDungeonEventZonePopup::PayablePartId(const ItemToUnlock& part) const {
  if (!RunningDungeonEvent()) return std::nullopt;
  for (const auto& [id, condition] : selectedLevel->UnlockConditions) {
    // Paid conditions are passed over, so when two conditions ask for the same item, the first
    // unpaid one is taken.
    if (condition->Parameter != part.ItemsId || condition->IsUnlocked) continue;
    // The search ends at that condition even if it is pending; a second one for the same item has
    // to wait for the answer.
    return pendingParts.contains(id) ? std::nullopt : std::optional(id);
  }
  return std::nullopt;
}

void UIDungeonEventZonePopup::SendUnlock(int partId, bool isForce) {
  // Marked before the request goes out, so that another tap on the part finds it pending.
  pendingParts.insert(partId);
  GenerateItemsToUnlock();
  // Serves success and failure alike. The part is released and the panel redrawn from its
  // condition, so after a failure it can be paid again.
  const auto onAnswer = [this, partId] {
    pendingParts.erase(partId);
    GenerateItemsToUnlock();
  };
  // The running event is not tested here: both callers have just received an id from
  // PayablePartId, which gives none without such an event. A new caller must do the same.
  Server()
      .UnlockDungeonEventLevelPart(RunningDungeonEvent()->Id, selectedLevel->Id, partId, isForce,
                                   {this, onAnswer})
      .OnFailure(this, onAnswer);
}

}  // namespace velmora
