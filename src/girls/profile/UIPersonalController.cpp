/*
 * Connects the personal window to the saved settings and to the sound manager. The window calls
 * back here when a sound switch changes, and each change is both stored and applied at once.
 */
#include "girls/profile/UIPersonalController.h"

#include "core/data/StaticData.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Service.h"
#include "engine/platform/Settings.h"
#include "girls/profile/UIPersonalWindow.h"
#include "ui/widgets/UIAnimation.h"

namespace velmora {
namespace {

void StoreSwitch(const char* key, bool isOn) {
  Settings& settings = Service<Settings>();
  settings.SetInt(key, isOn ? 1 : 0);
  // Saved with each change, so the choice does not depend on a later save.
  settings.Save();
}

}  // namespace

void UIPersonalController::InitWindow(Node& windowNode) {
  window = windowNode.Get<UIPersonalWindow>();
  window->Init(*this);
  animation = windowNode.GetBelow<UIAnimation>();
  // The animation is optional; a window without one is simply shown.
  if (animation) animation->Init();
}

void UIPersonalController::OnStartShowWindow() {
  UIBaseController::OnStartShowWindow();
  if (animation) animation->PlayAnimation(UIAnimationType::Showing);
}

void UIPersonalController::OnSoundMute(bool isOn) {
  StoreSwitch(SettingsData::SOUND_KEY, isOn);
  SoundManager::Instance().MuteSounds(isOn);
}

void UIPersonalController::OnReplicasMute(bool isOn) {
  StoreSwitch(SettingsData::REPLICAS_KEY, isOn);
  SoundManager::Instance().MuteReplicas(isOn);
}

}  // namespace velmora
