#include "core/sound/SoundSource.h"

#include "core/log/MainLogger.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Console.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"

namespace velmora {

void SoundSource::Init() {
  IsFree = true;
  if (!source) source = GetNode().Get<AudioPlayer>();
  if (!source) source = GetNode().Add<AudioPlayer>();
}

bool SoundSource::Play(int id, const SoundResourceData* record) {
  if (!record) return false;
  if (source->IsPlaying()) {
    OnCompletePlay.Raise();
    Console::Info(":kill");
  }
  data = *record;
  Id = id;
  GetNode().SetWorldPosition({data.Position.x, data.Position.y});

  source->SetClip(data.GetResource<AudioClip>());
  if (!source->Clip()) {
    MainLogger::Log(LogErrorType::Info, "Can't find clip " + data.Id);
    return false;
  }
  duration = data.Duration > 0 ? data.Duration : source->Clip()->Length();
  source->loops = data.PlayMode == SoundPlaymode::Loop;
  startTimestamp = Time().now + std::max(data.Offset, 0.f);
  SetSourceVolume(data.Volume);
  IsFree = false;
  wasStarted = false;
  return true;
}

void SoundSource::OnFrame() {
  if (IsFree || !source) return;
  // Its sound was replaced by one without a clip, and has been reported as completed then.
  if (!source->Clip()) return Free();

  const double now = Time().now;
  const double end = startTimestamp + duration;
  // Whether or not it is still playing: the clip may have run out a moment ago.
  if (now >= end && !source->loops) return Complete();
  if (source->IsPlaying() || now < startTimestamp || now > end) return;
  // Game time falls behind the speakers in a slow frame, which is no reason to repeat the start of a clip.
  if (wasStarted && data.Duration <= 0 && !source->loops) return Complete();
  wasStarted = true;
  source->Play();
  OnStartPlay.Raise();
}

void SoundSource::Stop() {
  if (source->IsPlaying()) return Complete();
  if (IsFree) return;
  // Its sound was replaced by one without a clip, and has been reported as completed then.
  if (!source->Clip()) return Free();
  // One that waits for its first frame is called off too: a voice stopped in the frame that asked for it must
  // not start a frame later, and hold the effects down, over whatever came next.
  Complete();
}

void SoundSource::Free() {
  startTimestamp = 0;
  source->SetClip(nullptr);
  SetSourceVolume(1);
  IsFree = true;
}

void SoundSource::Complete() {
  // In this order a handler can start the next sound on this player.
  Free();
  OnCompletePlay.Raise();
}

void SoundSource::Pause() {
  source->Pause();
  wasStarted = false;
}

void SoundSource::Mute(bool shouldMute) { source->SetMuted(shouldMute); }

float SoundSource::SourceVolume() const { return source->Volume(); }

void SoundSource::SetSourceVolume(float volume) { source->SetVolume(std::min(volume, SourceMaxVolume)); }

float SoundSource::TimePlayed() const { return static_cast<float>(Time().now - startTimestamp); }

}  // namespace velmora
