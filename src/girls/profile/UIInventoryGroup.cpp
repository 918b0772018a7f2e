/*
 * Lays out items as a grid of cells made from a template, rebuilt from nothing on each `Init`. The
 * group pads the last row with cells that get no item, and a filled cell opens a tooltip about its
 * item when tapped.
 */
#include "girls/profile/UIInventoryGroup.h"

#include "engine/base/Format.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/shop/UIItemToUnlockElement.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {

void UIInventoryElement::Describe(Fields& fields) {
  fields.Required("icon", icon);
  fields.Required("countText", countText);
  fields.Required("tooltipButton", tooltipButton);
}

void UIInventoryElement::Init(std::shared_ptr<ItemStaticData> item) {
  info = std::move(item);
  icon->SetActive(info != nullptr);
  countText->SetActive(info != nullptr);
  // `OnItemClick` dereferences `info`, so the button must be off in an empty cell.
  tooltipButton->SetEnabled(info != nullptr);
  if (!info) return;
  icon->SetSprite(info->IconResourceId);
  countText->SetText(ToText(info->Count));
  tooltipButton->OnClick.Replace(this, &UIInventoryElement::OnItemClick);
}

void UIInventoryElement::OnItemClick() {
  Tooltips().ShowTooltip(ItemTooltipText(*info), tooltipButton->GetNode());
}

void UIInventoryGroup::Describe(Fields& fields) {
  fields.Required("cells", elementsTransform);
  fields.Required("cellTemplate", cellTemplate);
  fields.Required("emptyHint", emptyHint);
}

void UIInventoryGroup::Init(const Records<ItemStaticData>& items) {
  constexpr size_t COLUMNS = 4;
  // Rounds up to whole rows: 5 items give (5 + 3) / 4 = 2 rows, hence 8 cells with 3 empty. No
  // items give no rows, and only the hint shows.
  const size_t rows = (items.size() + COLUMNS - 1) / COLUMNS;
  elementsTransform->DestroyChildren();
  for (size_t i = 0; i < rows * COLUMNS; ++i) {
    Instantiate<UIInventoryElement>(cellTemplate, *elementsTransform)
        ->Init(i < items.size() ? items[i] : nullptr);
  }
  emptyHint->SetActive(items.empty());
}

}  // namespace velmora
