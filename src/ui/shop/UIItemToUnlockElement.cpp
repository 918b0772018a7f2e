/*
 * Fills the rows that show an item requirement as stock against need, and reports a press through
 * the callbacks given to Init. The fuller row picks between handing in and buying from the current
 * stock, and draws itself again after each choice; the plain row is drawn only by Init. Both look
 * the item up by its id each time they need it, so they show the count it has at that moment.
 */
#include "ui/shop/UIItemToUnlockElement.h"

#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizationManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/Labels.h"
#include "ui/widgets/UIMultyStateButton.h"

namespace velmora {
namespace {

constexpr float UNLOCKED_FONT_SIZE = 40;
constexpr Color ENOUGH_COLOR{0, 1, 0, 1};

std::shared_ptr<ItemStaticData> ItemOf(const ItemToUnlock& requirement) {
  return FindById(StaticData::Data().Items, requirement.ItemsId);
}

// The stock is not capped at the need: 7 items against a need of 5 read "7/5".
void ShowStock(Image& icon, Text& count, const ItemStaticData& item, int needed) {
  icon.SetSprite(SpriteById(item.IconResourceId));
  count.SetText(Format("{0}/{1}", item.Count, needed));
}

}  // namespace

int MissingItemsPrice(const ItemToUnlock& requirement) {
  const auto item = ItemOf(requirement);
  // Needing 5 and having 2 costs three times the price of one item. Having 7 gives -2, which is
  // raised to 0, so a surplus never makes the price negative. An item without a record counts as
  // none in stock, and the whole need is charged.
  return std::max(0, requirement.Count - (item ? item->Count : 0)) * StaticConsts::COLLECTABLE_ITEM_COST;
}

std::string ItemTooltipText(const ItemStaticData& item) {
  Records<ZoneStaticData> sources;
  for (const auto& zone : StaticData::Data().Zones) {
    // A zone is listed once, however many of its rewards give the item.
    if (FindBy(zone->ZoneRewards, &ZoneReward::ItemId, item.Id)) sources.push_back(zone);
  }
  const std::string suffix = GetStringForTooltip(sources);
  // With no zones to name, the line break is left out as well, so the tooltip does not end in an
  // empty line.
  return Locale::Get(item.TitleKey) + (suffix.empty() ? "" : "\n" + suffix);
}

void UIItemToUnlockElementNew::Describe(Fields& fields) {
  fields.Required("itemIcon", itemIcon);
  fields.Required("cellImage", cellImage);
  fields.Required("itemCountText", itemCountText);
  fields.Required("unlockItemButton", unlockItemButton);
  fields.Required("unlockItemButtonText", unlockItemButtonText);
  fields.Required("buyStateButton", buyStateButton);
  fields.Required("tooltipButton", tooltipButton);
}

void UIItemToUnlockElementNew::Init(std::shared_ptr<ItemToUnlock> requirement,
                                    ItemToUnlockCallback onUnlockByItems,
                                    ItemToUnlockCallback onUnlockByCrystals) {
  info = std::move(requirement);
  itemUnlockCallback = std::move(onUnlockByItems);
  crystallUnlockCallback = std::move(onUnlockByCrystals);

  LocalizationManager::Instance().DisableBestFit(*unlockItemButtonText);
  // Needs info, which is set above. The callbacks are stored before the buttons are bound, because
  // the handlers read them from the fields at the time of the press.
  Redraw();
  unlockItemButton->OnClick.Replace(this, [this] { Choose(itemUnlockCallback); });
  buyStateButton->Init(
      {.Value = MissingItemsPrice(*info), .Callback = {this, [this] { Choose(crystallUnlockCallback); }}});
  tooltipButton->OnClick.Replace(this, &UIItemToUnlockElementNew::OnItemClick);
}

bool UIItemToUnlockElementNew::CompareInfo(const ItemToUnlock& other) const {
  // A row that has not been through Init has no requirement and matches nothing.
  return info && info->ItemsId == other.ItemsId;
}

void UIItemToUnlockElementNew::Redraw() {
  const auto item = ItemOf(*info);
  // For an unknown item the row keeps whatever it showed before.
  if (!item) return;
  ShowStock(*itemIcon, *itemCountText, *item, info->Count);

  const bool hasEnough = item->Count >= info->Count;
  // The two buttons share one place, and their conditions are exact opposites, so one of them is
  // shown at a time. With a need of 3, a stock of 3 offers the hand-in and a stock of 2 offers the
  // purchase. An unlocked requirement keeps the first button whatever the stock, but only as a
  // label that cannot be pressed.
  unlockItemButton->SetActive(info->Unlocked || hasEnough);
  unlockItemButton->SetInteractable(!info->Unlocked);
  unlockItemButtonText->SetText(Locale::Get(info->Unlocked ? "unlocked" : "unlock"));
  buyStateButton->SetActive(!info->Unlocked && !hasEnough);
  if (info->Unlocked) {
    unlockItemButtonText->SetFontSize(UNLOCKED_FONT_SIZE);
  } else {
    cellImage->color = hasEnough ? ENOUGH_COLOR : Color::White();
  }
}

void UIItemToUnlockElementNew::Choose(const ItemToUnlockCallback& callback) {
  // The callback gets the shared requirement itself, not a copy, so if it marks it as unlocked
  // before returning, the redraw below shows that at once.
  callback(info);
  Redraw();
}

void UIItemToUnlockElementNew::OnItemClick() {
  if (const auto item = ItemOf(*info))
    Tooltips().ShowTooltip(ItemTooltipText(*item), tooltipButton->GetNode());
}

void UIItemToUnlockElement::Describe(Fields& fields) {
  fields.Required("itemIcon", itemIcon);
  fields.Required("itemCountText", itemCountText);
  fields.Required("unlockItemButton", unlockItemButton);
  fields.Required("unlockItemButtonText", unlockItemButtonText);
}

void UIItemToUnlockElement::Init(std::shared_ptr<ItemToUnlock> info, ItemToUnlockCallback callback) {
  if (const auto item = ItemOf(*info)) ShowStock(*itemIcon, *itemCountText, *item, info->Count);
  SetCheckedText(*unlockItemButtonText, Locale::Get(info->Unlocked ? "unlocked" : "unlock"));
  unlockItemButton->SetInteractable(!info->Unlocked);
  // The handler holds its own copies of the pointer and the callback, which is why this row has no
  // fields for them. It does not redraw after the press; a new state shows when Init is called
  // again.
  unlockItemButton->OnClick.Replace(this, [info, callback] { callback(info); });
}

}  // namespace velmora
