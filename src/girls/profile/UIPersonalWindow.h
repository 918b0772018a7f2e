#pragma once

#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "ui/screens/UIBaseWindow.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class Text;
class UIInventoryGroup;
class UILanguageComboBox;
class UIPersonalController;
class UIToggleButton;

/// The player's skills, inventory and settings. Every `Refresh` builds the rows and cells anew.
class UIPersonalWindow : public UIBaseWindow {
 public:
  void Init(UIPersonalController& owner);
  void ShowPreviousWindow() override;
  void Refresh() override;

  void Describe(Fields& fields) override;

 private:
  void SpawnPowerUps();
  void SpawnInventoryItems();
  void SpawnUserSkills();
  void SelectTab(MenuButtonType tab);
  void SetPanels(MenuButtonType tab);

  void OnMenuButtonClick(UIMenuButton& button);
  void OnFeedbackButtonClick();
  void OnLinkGPButtonClick() { Refresh(); }
  void OnResetProgressButtonClick();
  void ResetProgress();
  /// A lock lifts itself after a while, in case the server never answers.
  void LockScreen(bool isLocked);

  std::vector<Ref<UIMenuButton>> menuButtons;
  Ref<Node> skillsPanel;
  Ref<Node> inventoryPanel;
  Ref<Node> settingsPanel;

  Ref<Node> skillsTransform;
  TemplatePtr skillTemplate;
  Ref<UIInventoryGroup> powerUpsGroup;
  Ref<UIInventoryGroup> collectableItemsGroup;

  Ref<UIToggleButton> soundMuteButton;
  Ref<UIToggleButton> replicaMuteButton;
  Ref<Text> userIdText;
  Ref<Text> usernicknameText;
  Ref<Text> clientVersionText;
  Ref<Button> resetProgressButton;
  Ref<Button> feedBackButton;
  /// Only where an account can be linked.
  Ref<Button> linkGPButton;
  Ref<UILanguageComboBox> languageComboBox;
  Ref<Node> lockedShadow;

  Ref<UIPersonalController> controller;
  Tween disableLockScreenDelayedCall;
};

}  // namespace velmora
