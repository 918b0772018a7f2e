/*
 * Fills the player's screen with skills, held items and settings, and switches between its three
 * tabs. `Init` binds the buttons once and ends in `Refresh`, which can run again because each list
 * is rebuilt from the static data. The chosen tab is kept in the controller, so a refresh returns
 * to it. Resetting progress goes through a popup, then a locked screen, then the server, and ends
 * in a restart of the game.
 */
#include "girls/profile/UIPersonalWindow.h"

#include <algorithm>

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Service.h"
#include "engine/platform/Device.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "girls/profile/UIInventoryGroup.h"
#include "girls/profile/UIPersonalController.h"
#include "girls/profile/UIUserSkillElement.h"
#include "map/tutorial/UITutorialElement.h"
#include "server/NewServerManager.h"
#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/widgets/SmallButtons.h"
#include "ui/widgets/TabPanels.h"
#include "ui/widgets/UILanguageComboBox.h"

namespace velmora {
namespace {

constexpr float LOCK_SECONDS = 50;

// Keeps the order of the static list and leaves out items that the player has run out of.
Records<ItemStaticData> HeldItems(ItemType type) {
  Records<ItemStaticData> held;
  for (const auto& item : StaticData::Data().Items) {
    if (item->Type == type && item->Count > 0) held.push_back(item);
  }
  return held;
}

}  // namespace

void UIPersonalWindow::Describe(Fields& fields) {
  fields.Required("menuButtons", menuButtons);
  // The panels may be absent from the template, unlike the buttons that lead to them.
  fields.Optional("skillsPanel", skillsPanel);
  fields.Optional("inventoryPanel", inventoryPanel);
  fields.Optional("settingsPanel", settingsPanel);

  fields.Required("skills", skillsTransform);
  fields.Required("skillTemplate", skillTemplate);
  fields.Required("powerUps", powerUpsGroup);
  fields.Required("collectables", collectableItemsGroup);

  fields.Required("soundMuteButton", soundMuteButton);
  fields.Required("replicaMuteButton", replicaMuteButton);
  fields.Required("userIdText", userIdText);
  fields.Required("nicknameText", usernicknameText);
  fields.Required("clientVersionText", clientVersionText);
  fields.Required("resetProgressButton", resetProgressButton);
  fields.Required("feedbackButton", feedBackButton);
  fields.Optional("linkGPButton", linkGPButton);
  fields.Required("languageComboBox", languageComboBox);
  fields.Required("lockedShadow", lockedShadow);
}

void UIPersonalWindow::Init(UIPersonalController& owner) {
  // Has to be set before `Refresh`, which reads the tab to open from the controller.
  controller = owner;
  for (const Ref<UIMenuButton>& button : menuButtons)
    button->Init({this, &UIPersonalWindow::OnMenuButtonClick});
  languageComboBox->Init();

  const SettingsData& settings = StaticData::Data().SettingsData;
  soundMuteButton->Init(settings.IsSoundOn, {&owner, &UIPersonalController::OnSoundMute});
  replicaMuteButton->Init(settings.IsReplicasOn, {&owner, &UIPersonalController::OnReplicasMute});

  resetProgressButton->OnClick.Add(this, &UIPersonalWindow::OnResetProgressButtonClick);
  feedBackButton->OnClick.Add(this, &UIPersonalWindow::OnFeedbackButtonClick);
  if (linkGPButton) linkGPButton->OnClick.Add(this, &UIPersonalWindow::OnLinkGPButtonClick);
  // Starts with the shadow hidden, whatever state the template left it in.
  LockScreen(false);
  Refresh();
}

void UIPersonalWindow::ShowPreviousWindow() { UIManager::Instance().ShowMainWindow(); }

void UIPersonalWindow::Refresh() {
  userIdText->SetText(ToText(PlayerData().ServerData.Id));
  usernicknameText->SetText(MainData().Nickname());
  SpawnPowerUps();
  SpawnInventoryItems();
  SpawnUserSkills();
  // Selects the remembered tab, so refreshing does not throw the player back to the first one.
  SelectTab(controller->MenuButtonType);
  clientVersionText->SetText(Service<Device>().applicationVersion);
}

void UIPersonalWindow::SpawnPowerUps() {
  Records<ItemStaticData> powerUps = HeldItems(ItemType::PowerUp);
  // Groups by currency first and sorts by price within it, so a cost of 500 in one currency may
  // come before 5 in the next. Equal pairs keep the order of the static list.
  std::ranges::stable_sort(powerUps, {},
                           [](const auto& item) { return std::pair(item->CostCurrencyType, item->Cost); });
  powerUpsGroup->Init(powerUps);
}

void UIPersonalWindow::SpawnInventoryItems() {
  collectableItemsGroup->Init(HeldItems(ItemType::Collectable));
}

void UIPersonalWindow::SpawnUserSkills() {
  // Without this each refresh would add a second set of rows.
  skillsTransform->DestroyChildren();
  for (const auto& skill : StaticData::Data().UserSkills) {
    const Ref<UIUserSkillElement> row = Instantiate<UIUserSkillElement>(skillTemplate, *skillsTransform);
    row->Init(skill);
    auto* marker = row->GetNode().Get<UITutorialElement>();
    // Only the `Red` skill's row serves the tutorial; the markers on the other rows are left as
    // the template made them.
    if (!marker || skill->Type != UserSkillType::Red) continue;
    marker->Enabled(true);
    // Bound again, since its stage may be running already.
    marker->Init(TutorialStageType::None, true);
  }
}

void UIPersonalWindow::SelectTab(MenuButtonType tab) {
  for (const Ref<UIMenuButton>& button : menuButtons) button->SetStateByType(tab);
  SetPanels(tab);
}

void UIPersonalWindow::SetPanels(MenuButtonType tab) {
  const bool isKnown = ShowPanelOf(tab, {{MenuButtonType::Skills, skillsPanel},
                                         {MenuButtonType::Inventory, inventoryPanel},
                                         {MenuButtonType::Settings, settingsPanel}});
  // A tab with no panel here is not remembered, so the controller keeps the last one that could be
  // shown.
  if (isKnown) controller->MenuButtonType = tab;
}

void UIPersonalWindow::OnMenuButtonClick(UIMenuButton& button) {
  PlaySound("tap_internal_menu");
  SelectTab(button.Type);
}

void UIPersonalWindow::OnFeedbackButtonClick() { Popups().ShowPopup(UIpopupType::FeedbackPopup); }

void UIPersonalWindow::OnResetProgressButtonClick() {
  // Nothing is reset yet: `ResetProgress` is only handed to the popup as its callback.
  Popups().ShowPopup(UIpopupType::ResetPopup,
                     ResetPopupInfo{.TitleKey = "warning", .DescriptionKey = "clear_progress"}, 1,
                     {this, &UIPersonalWindow::ResetProgress});
}

void UIPersonalWindow::ResetProgress() {
  // The event goes out ahead of the reset request, and the screen is locked before the server can
  // answer.
  Server().SendEvent(AnalyticResetData{.message = "Reset"});
  LockScreen(true);
  // Not tied to the window: once the server has reset, the game has to start over wherever the player is.
  Server().ResetProgress([] { Areas().App.ReInit(); });
}

void UIPersonalWindow::LockScreen(bool isLocked) {
  // An earlier timer would otherwise lift a newer lock too soon: with locks at 0 and 30 seconds,
  // the first timer would unlock at 50 instead of 80.
  disableLockScreenDelayedCall.Kill();
  lockedShadow->SetActive(isLocked);
  if (!isLocked) return;
  // Lifts the lock by itself, so that a server that never answers does not leave the player stuck.
  // Real time keeps the wait independent of the game's clock.
  disableLockScreenDelayedCall = tween::After(LOCK_SECONDS, this, [this] { LockScreen(false); }).InRealTime();
}

}  // namespace velmora
