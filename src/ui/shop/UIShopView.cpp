/*
 * Draws the shop's tab buttons and builds the cards of the current tab. It keeps no catalogue or
 * tab of its own but asks the delegate each time, so Init has to run before the other public
 * calls. SetPanels discards the old cards, shows the matching panel, fills it and then fits the
 * cards to the page.
 */
#include "ui/shop/UIShopView.h"

#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/ui/Layout.h"
#include "ui/shop/ShopCards.h"
#include "ui/shop/UIPackGrid.h"

namespace velmora {

void UIShopView::Panel::Describe(Fields& fields) {
  fields.Required("tab", Tab);
  fields.Required("root", Root);
  fields.Required("cards", Cards);
  fields.Required("card", CardPrefab);
}

void UIShopView::Describe(Fields& fields) {
  fields.Required("menuButtons", menuButtons);
  fields.Required("watermark", watermark);
  fields.List("panel", panels);
}

void UIShopView::Init(const Callback<UIMenuButton&>& onTabClick, UIShopViewDelegate& delegate) {
  for (const Ref<UIMenuButton>& button : menuButtons) button->Init(onTabClick);
  shopViewDelegate = &delegate;
}

void UIShopView::RefreshMenuButtons() {
  for (const Ref<UIMenuButton>& button : menuButtons) {
    if (shopViewDelegate->IsButtonActive(button->Type)) {
      button->SetStateByType(shopViewDelegate->GetCurrentButtonType());
    } else {
      button->SetState(MenuButtonState::Inactive);
    }
  }
}

void UIShopView::SetPanels() {
  // The list is emptied before new cards are added, because FillPage takes the number of cards
  // from its size.
  for (const Ref<UIBaseShopElement>& card : std::exchange(elements, {})) {
    // Hidden at once, so that the new cards take their places in this frame.
    card->SetActive(false);
    card->GetNode().Destroy();
  }
  const MenuButtonType tab = shopViewDelegate->GetCurrentButtonType();
  const Records<ShopPackInfo>* packs = shopViewDelegate->GetData(tab);
  // For a tab without a list the old cards are gone, but the panels stay shown or hidden as they
  // were.
  if (!packs) return;
  for (const Panel& panel : panels) {
    panel.Root->SetActive(panel.Tab == tab);
    if (panel.Tab != tab) continue;
    UpdateElements(panel, *packs);
    FillPage(panel);
  }
}

void UIShopView::UpdateElements(const Panel& panel, const Records<ShopPackInfo>& packs) {
  for (const auto& pack : packs) {
    const Ref<UIBaseShopElement> card = Instantiate<UIBaseShopElement>(panel.CardPrefab, *panel.Cards);
    // A card that could not be made is not counted, so the grid reserves no cell for it.
    if (!card) continue;
    elements.push_back(card);
    card->Init(pack,
               {this, [this](const ShopPackInfo& chosen) { shopViewDelegate->OnProductBuyClick(chosen); }});
  }
}

// The watermark shows only if the height left by the cards reaches its upper offset. A page of
// 1000 with cards of 850 leaves 150, enough for an offset of 120 but not for 200.
void UIShopView::FillPage(const Panel& panel) {
  UpdateLayout(*panel.Cards);
  const float pageHeight = panel.Root->Size().y;
  if (auto* grid = panel.Cards->Get<UIPackGrid>()) {
    grid->Fill(pageHeight, static_cast<int>(elements.size()));
    // Fill has changed the cells, so the cards are laid out again before their height is measured.
    UpdateLayout(*panel.Cards);
  }
  // Behind the cards it would peep through the gaps.
  watermark->SetActive(pageHeight - panel.Cards->Size().y >= watermark->OffsetMax().y);
}

}  // namespace velmora
