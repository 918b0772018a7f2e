/*
 * Builds the tabs of the quests window from the quests' records. Each refresh goes through the
 * pages in turn, takes rows from one pool shared by all lists, hides the rows left over and then
 * selects the tab. The selected tab is kept in the controller, so this code reads and corrects it
 * there.
 */
#include "map/quests/UIQuestsWindow.h"

#include "core/data/StaticData.h"
#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "map/quests/QuestRules.h"
#include "map/quests/UIQuestElement.h"
#include "map/quests/UIQuestsController.h"
#include "ui/screens/UIManager.h"

namespace velmora {

void UIQuestsWindow::Page::Describe(Fields& fields) {
  fields.Required("quests", Quests);
  fields.Required("tab", Tab);
  fields.Required("list", List);
  fields.Optional("button", Button);
  fields.Optional("page", Panel);
  fields.Optional("emptyNote", EmptyNote);
}

void UIQuestsWindow::Describe(Fields& fields) {
  fields.List("page", pages);
  fields.Required("row", rowTemplate);
  fields.Required("orangeBack", orangeBack);
}

void UIQuestsWindow::Init(UIQuestsController& owner) {
  // Must come before `Refresh`, which reads the selected tab through the controller.
  controller = owner;
  for (const Page& page : pages) {
    if (page.Button) page.Button->Init({this, &UIQuestsWindow::OnMenuButtonClick});
  }
  Refresh();
}

void UIQuestsWindow::ShowPreviousWindow() { UIManager::Instance().ShowMainWindow(); }

void UIQuestsWindow::Refresh() {
  usedCount = 0;
  for (const Page& page : pages) RefreshPage(page);
  // With 8 rows in the pool and 5 quests listed, rows 5 to 7 are hidden.
  for (std::size_t i = usedCount; i < elements.size(); ++i) elements[i]->SetActive(false);
  // Comes last because refreshing a page resets its button to unselected and may send the
  // selection back to the normal tab.
  SetPanels(controller->MenuButtonType);
}

void UIQuestsWindow::RefreshPage(const Page& page) {
  const Records<QuestInfo> quests = ListedQuests(StaticData::Data().Quests, page.Quests);
  page.List->SetActive(!quests.empty());
  if (page.EmptyNote) page.EmptyNote->SetActive(quests.empty());
  for (const auto& quest : quests) SetUpFreePoolElement(quest, *page.List);
  if (page.Quests == QuestType::Event)
    orangeBack->SetActive(FindBy(quests, &QuestInfo::IsMain, true) != nullptr);

  // The normal tab is never switched off, so there is always one to fall back to.
  const bool isOff = quests.empty() && page.Quests != QuestType::Normal;
  if (page.Button)
    page.Button->SetState(isOff ? MenuButtonState::Inactive : MenuButtonState::NotSelected, true);
  if (isOff && controller->MenuButtonType == page.Tab)
    controller->MenuButtonType = MenuButtonType::NormalQuests;
}

void UIQuestsWindow::SetUpFreePoolElement(const std::shared_ptr<QuestInfo>& quest, Node& list) {
  if (usedCount == elements.size()) elements.push_back(Instantiate<UIQuestElement>(rowTemplate, list));
  UIQuestElement& row = *elements[usedCount++];
  row.Init(quest);
  // A row may have served another page's list in the last refresh. Moving it to the end each time
  // puts the rows in the order of `ListedQuests`.
  if (row.GetNode().Parent() != &list) row.GetNode().SetParent(list);
  row.GetNode().MoveToLastSibling();
  row.SetActive(true);
}

void UIQuestsWindow::OnMenuButtonClick(UIMenuButton& button) {
  PlaySound("tap_internal_menu");
  SetPanels(button.Type);
}

void UIQuestsWindow::SetPanels(MenuButtonType tab) {
  // A tab that no page has is ignored, and the current selection stays.
  if (!FindBy(pages, &Page::Tab, tab)) return;
  controller->MenuButtonType = tab;
  for (const Page& page : pages) {
    // Switched-off buttons are passed over, or selecting a tab would overwrite their inactive
    // state.
    if (page.Button && page.Button->State != MenuButtonState::Inactive) page.Button->SetStateByType(tab);
    if (page.Panel) page.Panel->SetActive(page.Tab == tab);
  }
}

}  // namespace velmora
