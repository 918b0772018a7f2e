/*
 * Sets its node's audio player to full volume or silence once, at creation, by the sound setting.
 */
#include "core/sound/AudioSourceWrapper.h"

#include "core/data/StaticData.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Node.h"

namespace velmora {

void AudioSourceWrapper::OnCreate() {
  if (auto* player = GetNode().Get<AudioPlayer>())
    player->SetVolume(StaticData::Data().SettingsData.IsSoundOn ? 1 : 0);
}

}  // namespace velmora
