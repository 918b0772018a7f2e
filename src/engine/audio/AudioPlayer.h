#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace velmora {

/// Plays one clip at a time. It keeps time by the engine's real clock, so it behaves the same with and
/// without a sound device. It stops when its node is deactivated.
class AudioPlayer : public Component {
 public:
  const AudioClipPtr& Clip() const { return clip; }
  /// Stops what is playing.
  void SetClip(AudioClipPtr value);

  /// From 0 to 1.
  float Volume() const { return volume; }
  void SetVolume(float value);
  bool IsMuted() const { return isMuted; }
  void SetMuted(bool value);

  /// Goes on after a pause, and otherwise starts from the beginning. Without a clip it does nothing.
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const;

  /// Counts from the next start.
  bool loops = false;

 protected:
  void OnDisable() override { Stop(); }

 private:
  enum class State { Stopped, Playing, Paused };

  float Loudness() const { return isMuted ? 0 : volume; }

  AudioClipPtr clip;
  float volume = 1;
  bool isMuted = false;
  State state = State::Stopped;
  double endTime = 0;
  double pauseTime = 0;
};

}  // namespace velmora
