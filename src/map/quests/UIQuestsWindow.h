#pragma once

#include "core/data/QuestRecords.h"
#include "ui/screens/UIBaseWindow.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class Template;
class UIQuestElement;
class UIQuestsController;

/// Lists the normal, daily and event quests, each on a tab. A daily or event tab without quests is switched
/// off.
class UIQuestsWindow : public UIBaseWindow {
 public:
  void Init(UIQuestsController& owner);
  void Refresh() override;
  void ShowPreviousWindow() override;

  void Describe(Fields& fields) override;

 private:
  /// One tab's page.
  struct Page {
    void Describe(Fields& fields);

    QuestType Quests{};
    MenuButtonType Tab{};
    /// Each of these is optional.
    Ref<UIMenuButton> Button;
    Ref<Node> Panel;
    Ref<Node> EmptyNote;
    /// The parent of its rows.
    Ref<Node> List;
  };

  void RefreshPage(const Page& page);
  void SetUpFreePoolElement(const std::shared_ptr<QuestInfo>& quest, Node& list);
  void OnMenuButtonClick(UIMenuButton& button);
  void SetPanels(MenuButtonType tab);

  std::vector<Page> pages;
  std::shared_ptr<const Template> rowTemplate;
  /// Lies behind the event's list while that has a main quest.
  Ref<Node> orangeBack;

  Ref<UIQuestsController> controller;
  /// The pool of rows. The first `usedCount` have been placed by the last refresh, and the rest are hidden.
  std::vector<Ref<UIQuestElement>> elements;
  std::size_t usedCount = 0;
};

}  // namespace velmora
