/*
 * Loads the sound and replica switches from the settings store into SettingsData and passes both
 * to SoundManager.
 */
#include "core/data/StaticData.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Service.h"
#include "engine/platform/Settings.h"

namespace velmora {

void StaticData::ParsePlayerSettings() {
  Settings& store = Service<Settings>();
  // If either key is absent, both are set to 1 and saved before they are read.
  if (!store.HasKey(SettingsData::SOUND_KEY) || !store.HasKey(SettingsData::REPLICAS_KEY)) {
    store.SetInt(SettingsData::SOUND_KEY, 1);
    store.SetInt(SettingsData::REPLICAS_KEY, 1);
    store.Save();
  }
  SettingsData.IsReplicasOn = store.GetInt(SettingsData::REPLICAS_KEY) == 1;
  SettingsData.IsSoundOn = store.GetInt(SettingsData::SOUND_KEY) == 1;
  SoundManager::Instance().MuteReplicas(SettingsData.IsReplicasOn);
  SoundManager::Instance().MuteSounds(SettingsData.IsSoundOn);
}

}  // namespace velmora
